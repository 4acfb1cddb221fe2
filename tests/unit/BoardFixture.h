#pragma once
// A small window for highlight tests: a form with a main menu and a board image without
// a picture, onto which tests put highlights and which they paint once, as the program's
// main window does at start-up.
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Form.h"

#include <QStringList>
#include <memory>

struct BoardFixture {
    std::unique_ptr<TForm> form;
    TBoardImage* board = nullptr;
    TMainMenu* menu = nullptr;

    // barCaptions: the top-level items the menu definition brings, named after their caption.
    explicit BoardFixture(const QStringList& barCaptions = {QStringLiteral("&File"), QStringLiteral("&Help")},
                          QRect boardBounds = QRect(0, 0, 600, 622), bool centerOnForm = false)
        : form(std::make_unique<TForm>(nullptr)) {
        form->SetCaption(QStringLiteral("Fixture"));
        form->SetBounds(0, 0, 929, 817);
        board = Create<TBoardImage>(form.get(), form.get(), QStringLiteral("BoardImage1"));
        board->SetAutoSize(false);
        board->SetBounds(boardBounds);
        board->CenterOnForm = centerOnForm;
        board->SetColor(clBlack);
        menu = new TMainMenu(form.get());
        menu->SetName(QStringLiteral("MainMenu1"));
        for (const QString& caption : barCaptions)
            addBarItem(caption);
        form->SetMenu(menu);
        board->Menu = menu;
    }

    TMenuItem* addBarItem(const QString& caption) {
        auto* item = new TMenuItem(form.get());
        item->SetName(QString(caption).remove(QLatin1Char('&')) + QStringLiteral("1"));
        item->SetCaption(caption);
        menu->Items()->Add(item);
        return item;
    }

    TBoardHighlight* add(const QString& name, THighlightType type, const QString& title,
                         QRect bounds = QRect(100, 100, 65, 65)) {
        auto* h = Create<TBoardHighlight>(form.get(), board, name, bounds);
        h->SetHighlightType(type);
        h->SetTitle(title);
        return h;
    }

    // One complete paint of the board image and its highlights.
    void paint() { board->grab(); }

    TMenuItem* barItem(const QString& caption) const {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption)
                return menu->Items()->Items(i);
        return nullptr;
    }

    TMenuItem* entry(const QString& category, const QString& title) const {
        if (TMenuItem* c = barItem(category))
            for (int i = 0; i < c->Count(); ++i)
                if (c->Items(i)->Caption() == title)
                    return c->Items(i);
        return nullptr;
    }

    // The menu bar as "caption[name](entry[name] ...)" items separated by blanks.
    QString menuBar() const {
        QStringList items;
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            const TMenuItem* item = menu->Items()->Items(i);
            QString s = item->Caption() + QLatin1Char('[') + item->Name() + QLatin1Char(']');
            QStringList entries;
            for (int j = 0; j < item->Count(); ++j)
                entries << item->Items(j)->Caption() + QLatin1Char('[') + item->Items(j)->Name() +
                               QLatin1Char(']');
            if (!entries.isEmpty())
                s += QLatin1Char('(') + entries.join(QStringLiteral(", ")) + QLatin1Char(')');
            items << s;
        }
        return items.join(QLatin1Char(' '));
    }
};
