/*
 * Feeds the icon code desktop entries, SVG, SVGZ and PNG data and theme folders, and judges the
 * results by colour, size, memory and returned path. initTestCase fills one temporary directory
 * that later tests share: hostileEntries reads its entries and unpackingStopsAtTheLimit its
 * bomb.svgz, so those files must stay as written. Colour carries the verdict for drawn pictures:
 * red marks an entry's own icon, green the test theme's generic ones, and average reduces a
 * picture to one colour to compare. The remaining tests bring their own data, inline or in a
 * separate theme folder.
 */
#include "common/GzipBomb.h"
#include "platform/desktop/IconFileImage.h"
#include "platform/desktop/IconThemeLookup.h"
#include "platform/desktop/SvgIconDocument.h"
#include "platform/desktop/WorkspaceIcons.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>
#include <unistd.h>

namespace {
// The process's peak resident memory so far, in MB.
qint64 peakMegabytes()
{
    // The kernel's VmHWM line is a high-water mark in kB that does not drop when memory is freed.
    // For "VmHWM: 20480 kB" the text after the first 6 characters is trimmed and split at the
    // space, and 20480 / 1024 gives 20. Without such a line the result is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The file is read in one go because files under /proc report a size of 0, so a loop on
    // atEnd() could stop before the first line.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

QColor average(const QImage &image)
{
    // Only nearly opaque pixels count, so transparent margins and soft edges do not pull the
    // colour towards black. A picture without such pixels gives an invalid QColor, whose channels
    // read 0, so it fails the red check as well as the green one.
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = QColor::fromRgba(image.pixel(x, y));
            if (px.alpha() < 250)
                continue;
            r += px.red(); g += px.green(); b += px.blue();
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

const QByteArray redSquare = "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                             "<rect width='32' height='32' fill='#e01010'/></svg>";
} // namespace

// Application entries and icons that are not what they claim: pipes, huge and sparse files,
// pictures that unpack into hundreds of megabytes or name other files. Each is read within
// its limits, at once, and ends in a picture that can be drawn.
class TestWorkspaceIcons : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    // Made in initTestCase once the theme's files exist, then shared by the rows of
    // hostileEntries.
    std::unique_ptr<IconThemeLookup> m_themes;

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // Creates the missing parent folders and replaces an existing file. A failed QVERIFY leaves
    // only this helper: the failure is recorded, but the caller carries on.
    void write(const QString &relative, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A gzip file that unpacks to `megabytes` MB of spaces inside an SVG comment.
    void writeBomb(const QString &relative, int megabytes)
    {
        // The padding sits in a comment in front of a red square, so the document is valid once
        // unpacked. An icon drawn from it would be red, which is how a green result shows that it
        // was refused.
        write(relative, gzipBomb("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><!--", megabytes,
                                 "--><rect width='32' height='32' fill='#e01010'/></svg>"));
    }

    // The leading :: picks the C library's function over this method of the same name. Nothing
    // ever writes to the pipes made here, so a plain blocking open for reading would wait forever.
    void mkfifo(const QString &relative) { QCOMPARE(::mkfifo(QFile::encodeName(path(relative)).constData(), 0600), 0); }

    QByteArray entry(const QString &icon) { return "[Desktop Entry]\nType=Application\nName=X\nExec=true\nIcon=" + icon.toUtf8() + "\n"; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // A theme of our own with the generic icons, green, so a fallback is told from the rest.
        const QByteArray green = "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                                 "<rect width='48' height='48' fill='#10c010'/></svg>";
        // Two kinds of theme folder: one holds size 48 only, the other scales from 8 to 512. Both
        // are listed under Directories, which is where a lookup learns of them.
        write("icons/Test/index.theme", "[Icon Theme]\nName=Test\nDirectories=48x48/apps,scalable/mimetypes\n\n"
                                        "[48x48/apps]\nSize=48\nType=Fixed\n\n"
                                        "[scalable/mimetypes]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        write("icons/Test/48x48/apps/application-x-executable.svg", green);
        write("icons/Test/scalable/mimetypes/text-x-generic.svg", green);
        // Red although it is in the theme, so a themed name that is found can be told from a
        // fallback to the green icons beside it.
        write("icons/Test/48x48/apps/org.example.Red.svg", redSquare);
        m_themes = std::make_unique<IconThemeLookup>(QStringList{QStringLiteral("Test")},
                                                     QStringList{path(QStringLiteral("icons"))});

        write("red.svg", redSquare);
        write("red-entry.desktop", entry(path("red.svg")));
        // The theme holds this icon as .svg only, while the entry asks for .png. The row turns red
        // only if the extension is not taken as part of the icon's name.
        write("themed-entry.desktop", entry("org.example.Red.png"));
        mkfifo("pipe.desktop");
        // An SVG whose picture names a pipe, and one that names a file elsewhere.
        mkfifo("icon-pipe");
        // The red square is drawn apart from the image element, so dropping the image still leaves
        // a red picture, while following its link would open the pipe.
        write("image-pipe.svg", "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                "width='32' height='32'><rect width='32' height='32' fill='#e01010'/>"
                                "<image xlink:href='" + path("icon-pipe").toUtf8() + "' width='32' height='32'/></svg>");
        write("image-pipe.desktop", entry(path("image-pipe.svg")));
        writeBomb("bomb.svgz", 200);
        write("bomb.desktop", entry(path("bomb.svgz")));
        // 2 GB of nothing, as an entry and as an icon.
        for (const char *name : {"sparse.desktop", "sparse.png"}) {
            // Resizing an empty file sets its length without writing data, so it needs hardly any
            // disk space where the file system supports holes. The qint64 matters: 2 << 30 is
            // 2147483648, one more than a 32-bit int can hold.
            QFile sparse(path(name));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(qint64(2) << 30));
        }
        write("sparse-icon.desktop", entry(path("sparse.png")));
        write("pipe-icon.desktop", entry(path("icon-pipe")));
    }

    // Each entry ends, at once and within a few MB, in its own icon or the generic one.
    void hostileEntries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("colour"); // "red": its own icon, "green": the generic one
        QTest::newRow("plain entry") << "red-entry.desktop" << "red";
        QTest::newRow("theme name with an extension") << "themed-entry.desktop" << "red";
        QTest::newRow("entry is a pipe") << "pipe.desktop" << "green";
        QTest::newRow("entry is 2 GB of nothing") << "sparse.desktop" << "green";
        QTest::newRow("icon is a pipe") << "pipe-icon.desktop" << "green";
        QTest::newRow("icon is 2 GB of nothing") << "sparse-icon.desktop" << "green";
        QTest::newRow("SVG picture names a pipe") << "image-pipe.desktop" << "red";
        QTest::newRow("SVGZ unpacks to 200 MB") << "bomb.desktop" << "green";
    }
    void hostileEntries()
    {
        QFETCH(QString, file);
        QFETCH(QString, colour);
        // The peak belongs to the whole process, so a row shows growth only above what earlier
        // rows already reached.
        const qint64 peakBefore = peakMegabytes();
        QElapsedTimer clock;
        clock.start();
        const QImage image = WorkspaceIcons::image(path(file), QString(), 48, *m_themes);
        const qint64 ms = clock.elapsed();
        const qint64 grewMB = peakMegabytes() - peakBefore;
        // The time is for the log; the checks below judge the picture and the memory.
        qInfo("%s: %lld ms, peak +%lld MB", qPrintable(file), ms, grewMB);
        QVERIFY(!image.isNull());
        // Only the longer side must be 48, so an icon that is not square may keep its proportions.
        QCOMPARE(std::max(image.width(), image.height()), 48);
        const QColor avg = average(image);
        // The limits leave room for blending when the icon is scaled. The red fill #e01010 is 224,
        // 16, 16 and the green #10c010 is 16, 192, 16, so neither can pass for the other.
        if (colour == QLatin1String("red"))
            QVERIFY2(avg.red() > 180 && avg.green() < 60, qPrintable(avg.name()));
        else
            QVERIFY2(avg.green() > 150 && avg.red() < 60, qPrintable(avg.name()));
        // 32 MB is far below both the 200 MB of the unpacked SVG and the 2 GB of the sparse files,
        // so holding either whole in memory would exceed it.
        QVERIFY2(grewMB < 32, qPrintable(QString::number(grewMB)));
    }

    // What is left of a document for the renderer: nothing that reaches outside it.
    void svgKeepsNoExternalReference_data()
    {
        QTest::addColumn<QByteArray>("svg");
        // A piece of the outside reference that must not appear anywhere in the result, not even
        // in an attribute the renderer would ignore.
        QTest::addColumn<QByteArray>("gone");
        const QByteArray head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";
        QTest::newRow("image") << head + "<image xlink:href='/etc/passwd'/></svg>" << QByteArray("passwd");
        QTest::newRow("image in a group") << head + "<g><g><image href='file:///dev/zero'/></g></g></svg>" << QByteArray("zero");
        QTest::newRow("use of another file") << head + "<use xlink:href='other.svg#a'/></svg>" << QByteArray("other.svg");
        QTest::newRow("style sheet") << QByteArray("<?xml-stylesheet href='/tmp/x.css'?>") + head + "</svg>" << QByteArray("x.css");
        QTest::newRow("style import") << head + "<style>@import url(/tmp/y.css);</style></svg>" << QByteArray("y.css");
        QTest::newRow("external entity") << QByteArray("<!DOCTYPE svg [<!ENTITY e SYSTEM '/etc/hostname'>]>") + head + "<text>&e;</text></svg>"
                                         << QByteArray("hostname");
        QTest::newRow("foreign object") << head + "<foreignObject><iframe src='/etc/shadow'/></foreignObject></svg>" << QByteArray("shadow");
    }
    void svgKeepsNoExternalReference()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, gone);
        const QByteArray safe = SvgIconDocument::selfContained(svg);
        QVERIFY(!safe.contains(gone));
        // An empty result is accepted too: a document may be refused whole instead of being
        // stripped.
        QVERIFY(safe.isEmpty() || safe.contains("<svg"));
    }

    void svgKeepsInternalReferences()
    {
        // The use element draws the rectangle, which is filled from the gradient; with its single
        // stop the gradient is plain red. If the use were dropped nothing would be drawn, and if
        // the fill were lost the square would not be red.
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
                               "<defs><linearGradient id='g'><stop offset='0' stop-color='#e01010'/></linearGradient>"
                               "<rect id='r' width='20' height='20' fill='url(#g)'/></defs><use xlink:href='#r'/></svg>";
        QVERIFY(SvgIconDocument::selfContained(svg).contains("#r"));
        const QColor avg = average(SvgIconDocument::render(svg, 20));
        QVERIFY2(avg.red() > 180 && avg.green() < 60, qPrintable(avg.name()));
    }

    void unpackingStopsAtTheLimit()
    {
        QFile bomb(path("bomb.svgz"));
        QVERIFY(bomb.open(QIODevice::ReadOnly));
        const QByteArray packed = bomb.readAll();
        // Spaces compress so well that 200 MB fit in less than 1 MB, so the size on disk gives no
        // hint of the size unpacked.
        QVERIFY(packed.size() < 1024 * 1024);
        QVERIFY(!SvgIconDocument::unpacked(packed));
        // A small compressed file unpacks whole; one cut short does not.
        writeBomb("small.svgz", 1);
        QFile small(path("small.svgz"));
        QVERIFY(small.open(QIODevice::ReadOnly));
        const QByteArray smallPacked = small.readAll();
        const std::optional<QByteArray> whole = SvgIconDocument::unpacked(smallPacked);
        // The padding alone is 1 MB, so the head and tail push the size above it. The closing tag
        // shows that the end of the stream was not lost.
        QVERIFY(whole && whole->size() > 1024 * 1024 && whole->endsWith("</svg>"));
        // Half of a gzip stream has no proper end, and this must give no value rather than the
        // part that could be unpacked.
        QVERIFY(!SvgIconDocument::unpacked(smallPacked.left(smallPacked.size() / 2)));
        // render is given the packed bytes here and the plain text in svgKeepsInternalReferences,
        // so it has to handle both.
        const QColor avg = average(SvgIconDocument::render(smallPacked, 16));
        QVERIFY2(avg.red() > 180 && avg.green() < 60, qPrintable(avg.name()));
    }

    // A PNG that claims a picture of 60000 × 60000 is refused before it is decoded.
    void hugeRasterIsRefused()
    {
        QImage small(8, 8, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            small.save(&buffer, "PNG");
        }
        // The unchanged picture has to load first; otherwise the refusal further down would prove
        // nothing about the size.
        QVERIFY(!IconFileImage::fromBytes(png, 48).isNull());
        // The IHDR's width and height, and its check sum made anew.
        qToBigEndian<quint32>(60000, png.data() + 16);
        qToBigEndian<quint32>(60000, png.data() + 20);
        // The check sum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is
        // stored right after them at 12 + 17 = 29. With the old sum the picture could be refused
        // as damaged and its size never be tested.
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17)), png.data() + 29);
        QVERIFY(IconFileImage::fromBytes(png, 48).isNull());
    }

    // Themed names: the size asked for first, else the closest, then what the theme inherits.
    void themeLookup()
    {
        // The icon files hold just an "x": the lookup answers with a path, so they need not be
        // real pictures.
        write("icons2/Base/index.theme", "[Icon Theme]\nDirectories=16,64\n[16]\nSize=16\nType=Fixed\n[64]\nSize=64\nType=Fixed\n");
        write("icons2/Base/16/a.png", "x");
        write("icons2/Base/64/a.png", "x");
        write("icons2/Base/64/b.svg", "x");
        write("icons2/Top/index.theme", "[Icon Theme]\nInherits=Base\nDirectories=32\n[32]\nSize=32\nType=Threshold\n");
        write("icons2/Top/32/b.png", "x");
        // Neither Top nor Base names hicolor in Inherits; it is the theme that icon lookups fall
        // back on last.
        write("icons2/hicolor/index.theme", "[Icon Theme]\nDirectories=48\n[48]\nSize=48\nType=Fixed\n");
        write("icons2/hicolor/48/c.png", "x");
        IconThemeLookup themes({QStringLiteral("Top")}, {path(QStringLiteral("icons2"))});
        QCOMPARE(themes.file("a", 16), path("icons2/Base/16/a.png"));
        // No folder is made for 60. 64 is 4 away and 16 is 44 away, so 64 wins.
        QCOMPARE(themes.file("a", 60), path("icons2/Base/64/a.png"));
        // Base has b in exactly the size asked for and Top only in 32, yet Top's is taken.
        QCOMPARE(themes.file("b", 64), path("icons2/Top/32/b.png")); // the theme before what it inherits
        QCOMPARE(themes.file("c", 16), path("icons2/hicolor/48/c.png"));
        QCOMPARE(themes.file("d", 16), QString());
        QCOMPARE(themes.file("../Base/16/a", 16), QString());
    }
};

// The variant with a GUI application object, which Qt needs for fonts when text is drawn.
QTEST_MAIN(TestWorkspaceIcons)
#include "tst_workspace_icons.moc"
