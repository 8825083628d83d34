// The screens' forms set their own texts in retranslateUi, with the class as
// translation context, as the Designer forms of every page do; no catalogue
// is loaded, so the Chinese texts stand and each screen then puts the
// language's texts in place itself.
#include "ui_DialogDeciphering.h"
#include "ui_DialogNoiseT.h"
#include "ui_DialogUpgrade.h"
#include "ui_UIEQSigLevel.h"
#include "ui_UIInputMixer.h"
#include "ui_UIInputMixerItem.h"
#include "ui_UIMDelay.h"
#include "ui_UIMNUVIRAMA.h"

#include <QtTest>

namespace {

// The window title and the text of the form's widget `name` after both were
// overwritten and the form's own retranslateUi ran.
template<typename Form, typename Host = QWidget>
QString retranslatedText(const char *name)
{
    Host host;
    Form form;
    form.setupUi(&host);
    QWidget *widget = host.template findChild<QWidget *>(QLatin1String(name));
    if (!widget)
        return QStringLiteral("no widget ") + QLatin1String(name);
    widget->setProperty("text", QStringLiteral("x"));
    host.setWindowTitle(QStringLiteral("x"));
    form.retranslateUi(&host);
    return host.windowTitle() + QLatin1Char('|') + widget->property("text").toString();
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void formsSetTheirTextsInRetranslateUi_data();
    void formsSetTheirTextsInRetranslateUi();
};

void TestForms::formsSetTheirTextsInRetranslateUi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("input page") << retranslatedText<Ui::UIMNUVIRAMA>("lbSubSWTitle") << "Form|超低音开关";
    QTest::newRow("input channel strip") << retranslatedText<Ui::UIInputMixerItem>("btnDelayType") << "Form|延时";
    QTest::newRow("input mixer caption") << retranslatedText<Ui::UIInputMixer>("lbMixer_11") << "Form|高电平11";
    QTest::newRow("input mixer level") << retranslatedText<Ui::UIInputMixer>("leVal_9") << "Form|0";
    QTest::newRow("boost bar") << retranslatedText<Ui::UIEQSigLevel>("lbSigLTitle") << "Form|低音增强";
    QTest::newRow("delay page") << retranslatedText<Ui::UIMDelay>("btnResetDelayGroup") << "Form|重置编组";
    QTest::newRow("upgrade dialog") << retranslatedText<Ui::DialogUpgrade, QDialog>("BtnLoad") << "Dialog|加载固件";
    QTest::newRow("noise-gate dialog") << retranslatedText<Ui::DialogNoiseT, QDialog>("BtnOK") << "Dialog|确认";
    QTest::newRow("unlock dialog") << retranslatedText<Ui::DialogDeciphering, QDialog>("BtnCannel") << "Dialog|取消";
}

void TestForms::formsSetTheirTextsInRetranslateUi()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
