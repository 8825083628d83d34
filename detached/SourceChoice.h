#pragma once

#include <QString>

#include <vector>

class QPushButton;
class QRadioButton;
class QWidget;

// The choice of a source that the two source dialogs share: one caption
// button and one radio button per source, numbered from 1 in the form
// (pushButton_n beside radioButton_n), each standing for a source code:
// 1 high level, 2 Bluetooth, 3 low level, 4 player, then (the auxiliary
// dialog only) 255 off. The codes are these dialogs' own numbering.
class SourceChoice final
{
public:
    static constexpr int offCode = 255;

    // The first `count` sources (4 or 5) of the dialog's form, which must be
    // built: a dialog builds it with builtForm while initialising its members.
    SourceChoice(QWidget *dialog, int count);

    template<class Form, class Dialog>
    static Form *builtForm(Dialog *dialog)
    {
        auto *form = new Form;
        form->setupUi(dialog);
        return form;
    }

    // The code radio button `number` (1..count) stands for.
    int code(int number) const;
    // Checks the radio button of `code`. Any other code checks none, and a
    // radio button the user checked before stays checked.
    void showCode(int code) const;
    // The captions in the current language.
    void translateCaptions() const;
    // One look for the captions and the radio buttons.
    void setLook(const QString &sheet) const;

private:
    std::vector<QPushButton *> captions;
    std::vector<QRadioButton *> radios;
};
