#pragma once

#include <QPointer>
#include <QScrollArea>

// A scroll area that takes the widget its form gives it only when its host
// says so, or else when it is first polished. Until then the widget waits in
// the viewport, where it already belongs to the host's styled tree: the host
// can set the style sheets of its children, which costs nothing before they
// are polished. Taking the widget polishes all of it, once. (A sheet set
// after that polishes its whole subtree again; a widget moved into a styled
// tree with sheets below it is polished again too.)
//
// No Q_OBJECT: to the meta-object system, and so to style sheets and to
// whoever looks the form's objects up by class, it is the QScrollArea its
// form names.
class DeferredScrollArea final : public QScrollArea
{
    Q_DISABLE_COPY(DeferredScrollArea)

public:
    explicit DeferredScrollArea(QWidget *parent = nullptr);

    // The form's call: the widget waits in the viewport. Hides
    // QScrollArea::setWidget, which takeWaitingWidget() makes.
    void setWidget(QWidget *widget);
    void takeWaitingWidget();

protected:
    bool event(QEvent *event) override;

private:
    QPointer<QWidget> waiting;
};
