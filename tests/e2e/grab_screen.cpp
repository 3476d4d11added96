// What an X server's screen shows, for the end-to-end tests to look at the
// real program's pixels:
//   grab_screen FILE [x y w h]            saves it as a PNG
//   grab_screen --count RRGGBB x y w h    prints how many pixels have that colour
//   grab_screen --pixel x y               prints the colour of one pixel, RRGGBB
//   grab_screen --tallest RRGGBB x y w h  prints the length of the longest
//                                         vertical run of that colour: a
//                                         chart's frame, the height of its plot

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool tallest = argc == 7 && mode == "--tallest";
    // Both read a colour and a region.
    const bool count = argc == 7 && (mode == "--count" || tallest);
    const bool pixel = argc == 4 && mode == "--pixel";
    if (argc != 2 && argc != 6 && !count && !pixel) {
        std::fprintf(stderr,
            "usage: grab_screen FILE [x y width height] | grab_screen --count|--tallest RRGGBB x y width height | "
            "grab_screen --pixel x y\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (pixel) {
        const QImage one = screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1).toImage();
        std::printf("%06X\n", one.pixel(0, 0) & 0xFFFFFFu);
        return 0;
    }
    const int at = count ? 3 : 2;
    QPixmap shot = argc >= 6
        ? screen->grabWindow(
            0, std::atoi(argv[at]), std::atoi(argv[at + 1]), std::atoi(argv[at + 2]), std::atoi(argv[at + 3]))
        : screen->grabWindow(0);
    if (!count)
        return shot.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
    const QRgb want = 0xFF000000u | static_cast<QRgb>(std::strtoul(argv[2], nullptr, 16));
    const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    if (tallest) {
        int longest = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0, run = 0; y < image.height(); ++y) {
                run = image.pixel(x, y) == want ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        std::printf("%d\n", longest);
        return 0;
    }
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == want;
    std::printf("%ld\n", n);
    return 0;
}
