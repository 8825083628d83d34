#pragma once

#include <QStackedWidget>

// The stack of the window's pages. Its sheet fills all of its area with an
// opaque colour under the page, so it tells Qt it is opaque: the window and
// the central widget beneath then leave that area alone instead of filling
// it twice more on every repaint of the page. (A style sheet clears
// autoFillBackground when it polishes a widget; the stack sets it again.)
//
// No Q_OBJECT: to the meta-object system, and so to style sheets and to
// whoever looks the window's children up by class, it is a QStackedWidget.
class PageStack final : public QStackedWidget
{
    Q_DISABLE_COPY(PageStack)

public:
    explicit PageStack(QWidget *parent = nullptr);

    // Shows the page at `index`, repainted whole. QStackedWidget freezes and
    // thaws the updates of every page it holds around a switch, hidden ones
    // too (4,000 widgets, twice); nothing is painted within this call, so the
    // stack is marked frozen alone, which the switch takes as done.
    void showPage(int index);

protected:
    bool event(QEvent *event) override;
};
