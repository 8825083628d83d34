#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a message popup above the dialog that raised it. A window manager
// keeps a modal dialog above the program's other windows, unless a window is
// transient for that dialog; it reads the relation only from a window of the
// dialog type, and only when the window maps. So the popup is transient for
// the modal dialog open when it shows (for its owner's window when none is),
// passes to the next one down when that dialog closes first, and maps afresh
// when the relation changes while it shows.
class PopupStacking final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PopupStacking)

public:
    // Gives `popup` the dialog type, and lets it show without taking the
    // keyboard.
    explicit PopupStacking(QWidget *popup);

    // For a popup shown: takes the modal dialog open at this moment.
    void followTheOpenDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *ownerWindow() const;
    QWidget *windowToFollow() const;
    void becomeTransientFor(QWidget *window);
    void watch(QWidget *window);
    void mapAfresh();

    QWidget *popup;
    // The dialog the popup is transient for, watched for its closing; null
    // while the popup follows its owner's window.
    QPointer<QWidget> dialog;
};
