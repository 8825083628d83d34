/*
 * Ties numbered caption and radio buttons of a dialog's form to source codes through one table.
 * The constructor finds the widgets by name, and the other methods use the same index for widget
 * and table row.
 */
#include "SourceChoice.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/RadioIndicatorStyle.h"

#include <QPushButton>
#include <QRadioButton>

#include <iterator>

namespace {

struct Source
{
    int code;
    const char *caption;
};

// Row order is the form's numbering: row 0 belongs to pushButton_1 and radioButton_1. Reordering
// rows would change which code a button stands for.
constexpr Source sources[] = {
    {1, langText("高电平")}, {2, langText("蓝牙")}, {3, langText("低电平")},
    {4, langText("播放器")}, {SourceChoice::offCode, langText("关闭")},
};
constexpr int sourceCount = int(std::size(sources));

} // namespace

SourceChoice::SourceChoice(QWidget *dialog, int count)
{
    // Debug builds check both assertions; a release build does not.
    Q_ASSERT(count > 0 && count <= sourceCount);
    for (int number = 1; number <= count; ++number) {
        captions.push_back(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(number)));
        radios.push_back(dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_%1").arg(number)));
        Q_ASSERT(captions.back() && radios.back());
    }
}

int SourceChoice::code(int number) const
{
    // With four sources code(5) is 0; with five it is 255.
    return number >= 1 && number <= int(radios.size()) ? sources[number - 1].code : 0;
}

void SourceChoice::showCode(int code) const
{
    // Runs over the found radio buttons only, so offCode matches nothing in a four-source dialog.
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (sources[i].code == code)
            radios[i]->setChecked(true);
    }
}

void SourceChoice::translateCaptions() const
{
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i]->setText(translateText(QString::fromUtf8(sources[i].caption)));
}

void SourceChoice::setLook(const QString &sheet) const
{
    for (QPushButton *caption : captions)
        caption->setStyleSheet(sheet);
    for (QRadioButton *radio : radios) {
        radio->setStyleSheet(sheet);
        // The sheet is clear and borderless: keep the indicator visible.
        RadioIndicatorStyle::apply(radio);
    }
}
