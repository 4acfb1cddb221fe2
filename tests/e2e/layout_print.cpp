// Prints the main window's layout (app/MainFormLayout.h) for the end-to-end tests and the
// benchmarks, so that no script keeps its own copy of a rectangle. One record a line, fields
// separated by '|', rectangles as "x y w h" in the main window's pixels at 96 pixels per inch:
//   board|x y w h                           the photograph's control
//   circle|name|x y w h|title|x y w h       a highlight circle on the board, its English title,
//                                           and the rectangle of the panel its popup shows
//   child|panel|name|x y w h                a jumper, label or list of the mode panel (ModePNL)
//                                           or the filter panel (filterPanel), in its panel
// The circles come in the layout's order. tests/e2e/lib.sh reads this through `layout`.
#include "app/MainFormLayout.h"

#include <cstdio>
#include <cstring>

namespace {

void printRect(const QRect& r) {
    std::printf("%d %d %d %d", r.x(), r.y(), r.width(), r.height());
}

const layout::RadioPanelRow* panelNamed(const char* name) {
    for (const auto& panel : layout::kRadioPanels)
        if (std::strcmp(panel.name, name) == 0)
            return &panel;
    return nullptr;
}

template <typename Children> void printChildren(const char* panel, const Children& children) {
    for (const auto& child : children) {
        std::printf("child|%s|%s|", panel, child.name);
        printRect(child.bounds);
        std::printf("\n");
    }
}

} // namespace

int main() {
    std::printf("board|");
    printRect(layout::kBoard.bounds);
    std::printf("\n");
    for (const auto& circle : layout::kHighlights) {
        const layout::RadioPanelRow* panel = panelNamed(circle.radioPanel);
        if (!panel) {
            std::fprintf(stderr, "circle %s: no panel named %s\n", circle.name, circle.radioPanel);
            return 1;
        }
        std::printf("circle|%s|", circle.name);
        printRect(circle.bounds);
        std::printf("|%s|", circle.title);
        printRect(panel->bounds);
        std::printf("\n");
    }
    printChildren("ModePNL", layout::kModePanelChildren);
    printChildren("filterPanel", layout::kFilterPanelChildren);
    return 0;
}
