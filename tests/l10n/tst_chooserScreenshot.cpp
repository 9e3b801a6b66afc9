#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageTile.h"
#include "support/ScratchSettings.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QtTest>

// Pictures of the first-start chooser in every language, and checks that its flags and Chinese
// and Japanese names are really drawn (a missing font gives empty boxes or grey glyphs).
// Set WH_SCREENSHOT_DIR to keep the pictures; otherwise they go to a temporary folder.
class TestChooserScreenshot : public QObject
{
    Q_OBJECT
    ScratchSettings m_settings;
    QTemporaryDir m_scratch;

    QString outputDir() const
    {
        const QString dir = qEnvironmentVariable("WH_SCREENSHOT_DIR");
        return dir.isEmpty() ? m_scratch.path() : dir;
    }

    // Fraction of pixels in `rect` whose colour is clearly saturated (not black, grey or white).
    static double colourfulShare(const QImage &image, const QRect &rect)
    {
        int colourful = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.hsvSaturationF() > 0.45 && c.valueF() > 0.25)
                    ++colourful;
            }
        }
        return double(colourful) / (rect.width() * rect.height());
    }

    // Fraction of pixels in `rect` that differ clearly from the tile's own background.
    static double inkShare(const QImage &image, const QRect &rect)
    {
        const QColor background = image.pixelColor(rect.left() + 2, rect.top() + 2);
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                        + qAbs(c.blue() - background.blue()) > 120)
                    ++ink;
            }
        }
        return double(ink) / (rect.width() * rect.height());
    }

private Q_SLOTS:
    void fontsAreInstalled()
    {
        QVERIFY(QFontDatabase::hasFamily(u"Noto Color Emoji"_qs));
        QVERIFY(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
        QVERIFY(!QFontDatabase::families(QFontDatabase::Japanese).isEmpty());
    }

    void chooserInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (AppLanguage language : AppLanguage::interfaceLanguages())
            QTest::newRow(qPrintable(language.rawValue())) << int(language.value());
    }
    void chooserInEveryLanguage()
    {
        QFETCH(int, language);
        L::setLanguage(AppLanguage::Value(language));
        FirstLaunchLanguageView view({}, {});
        view.adjustSize();
        const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QDir(outputDir()).filePath(
            u"chooser-%1.png"_qs.arg(AppLanguage(AppLanguage::Value(language)).rawValue()));
        QVERIFY(image.save(file));
        QCOMPARE(view.width(), 460);

        for (LanguageTile *tile : view.tiles()) {
            const QRect box = tile->geometry();
            const QByteArray name = tile->language().rawValue().toUtf8();
            // The flag is the upper part of the tile; the name the lower part.
            const QRect flag(box.left() + 30, box.top() + 8, 36, 24);
            const QRect label(box.left() + 4, box.top() + 38, box.width() - 8, 16);
            QVERIFY2(colourfulShare(image, flag) > 0.04, "flag not drawn in colour: " + name);
            QVERIFY2(inkShare(image, label) > 0.03, "name not drawn: " + name);
        }
        L::setLanguage(AppLanguage::system);
    }
};

QTEST_MAIN(TestChooserScreenshot)
#include "tst_chooserScreenshot.moc"
