#pragma once
// The caption bar a tool window draws itself where the window system would frame it with a
// caption that does not fit one: the title in full and a close box, nothing else. Dragging the
// bar moves the window, its edges resize a sizeable one, both by asking the window system.
#include <QWidget>

class QAbstractButton;

class ToolCaption : public QWidget {
    Q_OBJECT
  public:
    // A child of the tool window it draws the caption of, laid along its top edge.
    explicit ToolCaption(QWidget* window);

    // The bar's height for the window's font: a line of the caption font and a margin.
    int barHeight() const;
    // Lays the bar along the window's top edge; the window calls it when its size changes.
    void layOut();
    // Where the title is drawn, in the bar's coordinates: between the left margin and the close box.
    QRect titleRect() const;
    QAbstractButton* closeBox() const { return closeBox_; }
    // Whether the window's edges resize it (set for sizeable tool windows).
    void setResizable(bool r) { resizable_ = r; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Watches the window for title and activation changes (redraw) and for presses on its
    // edges (resize).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The window edges a point of the window lies on (within the grip), none elsewhere.
    Qt::Edges edgesAt(QPoint windowPos) const;

    QAbstractButton* closeBox_ = nullptr;
    bool resizable_ = false;
    bool edgeCursor_ = false;
};
