// Saves the X screen, or a rectangle of it, as a PNG: screen_grab FILE [X Y WIDTH HEIGHT].
// Used for the README's picture.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_grab FILE.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    int r[4] = {0, 0, -1, -1};
    for (int i = 0; i < 4 && i + 2 < argc; ++i) r[i] = std::atoi(argv[i + 2]);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, r[0], r[1], r[2], r[3]);
    return shot.save(argv[1], "PNG") ? 0 : 1;
}
