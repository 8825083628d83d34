// The bare Qt Widgets window beside which talvek_program_bench times the
// program's start-up and weighs its memory: the program's application
// attributes, its font (with the same substitutes) and its window size, one
// line of text in that font, nothing else. Like the program's window it logs
// "first paint" once its first paint has reached the screen.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class BareWindow final : public QWidget
{
public:
    BareWindow()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("TALVEK55R 数据同步完成")));
        resize(1260, 680);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (painted)
            return;
        painted = true;
        QTimer::singleShot(0, this, [] { qInfo("bare window first paint"); });
    }

private:
    bool painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return app.exec();
}
