// Qt's reader as a whole process, the peer of bmpdecode: qt_bmpdecode IN OUT
// reads IN with QImageReader and writes the same PAM (P7) RGB file.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qt_bmpdecode IN OUT\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s\n", reader.errorString().toLocal8Bit().constData());
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 2;
    std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n", image.width(),
                 image.height());
    const size_t line = size_t(image.width()) * 3;
    bool ok = true;
    for (int y = 0; y < image.height() && ok; ++y)
        ok = std::fwrite(image.constScanLine(y), 1, line, out) == line;
    return std::fclose(out) == 0 && ok ? 0 : 2;
}
