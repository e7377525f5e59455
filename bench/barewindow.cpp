// The yardstick of the start-up benchmark: a bare Qt window of the logon
// screen's size, shown, painted once and closed, as the console does with
// --start-check.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(706, 482);
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        window.repaint();
        QApplication::exit(0);
    });
    return app.exec();
}
