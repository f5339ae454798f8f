// The leanest Qt 5 program with a window: what a client start is compared with.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare Qt window"));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
