// Turns the icon's PNGs into a C++ source of their pixels, so that the
// program sets its window icon without decoding an image at start-up:
//   embed_icon OUTPUT.cpp SYMBOL PNG...
// Each image becomes {size, pixels}, the pixels 0xAARRGGBB row by row.

#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: embed_icon OUTPUT.cpp SYMBOL PNG...\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "embed_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by embed_icon from the icon's PNGs; not to be edited.\n");
    std::fprintf(out, "#include \"toolkit/windows.h\"\n\n#include <cstdint>\n\nnamespace {\n\n");
    for (int i = 3; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]), "PNG");
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "embed_icon: %s is not a square PNG\n", argv[i]);
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32);
        std::fprintf(out, "const std::uint32_t pixels_%d[] = {", i - 3);
        for (int n = 0; n < image.width() * image.height(); ++n)
            std::fprintf(out, "%s0x%08X,", n % 8 ? " " : "\n    ", image.pixel(n % image.width(), n / image.width()));
        std::fprintf(out, "\n};\n\n");
    }
    std::fprintf(out, "} // namespace\n\nextern const toolkit::IconImage %s[] = {\n", argv[2]);
    for (int i = 3; i < argc; ++i)
        std::fprintf(out, "    {%d, pixels_%d},\n", QImage(QString::fromLocal8Bit(argv[i]), "PNG").width(), i - 3);
    std::fprintf(out, "};\nextern const int %s_count = %d;\n", argv[2], argc - 3);
    return std::fclose(out) == 0 ? 0 : 1;
}
