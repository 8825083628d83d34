#pragma once

#include <QDialog>

class QShowEvent;
class QTimer;

namespace Ui {
class DialogInputStr;
}

// Asks for the name under which a user group is saved. The name is limited
// to 14 width units, where every character outside ASCII counts 2, so that
// its GB2312 form always fits the 16-byte group name whole. An empty name is
// refused by shaking the dialog; a confirmed name leaves through sendOKMsg.
class DialogInputStr final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogInputStr)

public:
    static constexpr int maxNameWidth = 14;

    explicit DialogInputStr(QWidget *parent = nullptr);
    ~DialogInputStr() override;

    // Slot 1..6 names the slot being saved; other values keep the caption.
    void setSlot(int slot);
    void setText(const QString &name);
    QString text() const;

    // The width rule: 1 per ASCII code unit, 2 per other UTF-16 code unit.
    static int nameWidth(const QString &name);

signals:
    void sendOKMsg(const QString &str);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void leStr_returnPress();
    void on_BtnOK_clicked();
    void on_BtnCannel_clicked();
    void leStr_textChanged(const QString &edit);
    void shake();

private:
    void translateButtons();

    Ui::DialogInputStr *ui;
    QTimer *shakeTimer;
    QString lastText;  // the last content of the edit that passed the width rule
    bool shaking = false;
    int shakeStep = 0;
};
