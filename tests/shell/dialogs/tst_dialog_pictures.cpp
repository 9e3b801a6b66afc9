#include "support/ScratchHome.h"

#include "l10n/L10n.h"
#include "launcher/editing/NameAlert.h"
#include "shell/dialogs/ApplicationPickerDialog.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Pictures of the application picker's rows and of the naming alert, in English and German
// (folder $WH_DIALOG_PICTURES, else dialog-pictures in the temporary folder), with what a
// person would notice checked on them: icons of every shape in one box per row, and an alert
// wide enough for its title, without a maximise button.
class TestDialogPictures : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QDir m_out;

    // An icon file of the given size: a filled rounded shape over its whole area.
    QString iconFile(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 60, 40));
        p.drawRoundedRect(QRectF(QPointF(0, 0), size), 3, 3);
        p.end();
        const QString path = m_home.filePath(name + QStringLiteral(".png"));
        image.save(path);
        return path;
    }

    // The box around the opaque pixels of an image.
    static QRect inked(const QImage &image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        const QByteArray dir = qgetenv("WH_DIALOG_PICTURES");
        m_out.setPath(dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("dialog-pictures"))
                                    : QString::fromLocal8Bit(dir));
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
    }

    // Wide, tall, huge and tiny icons each fill one square box of the same size, centred in it,
    // so the names line up and no icon reaches into the next row.
    void pickerRowsShareOneIconBox()
    {
        const QList<std::pair<QString, QSize>> shapes = {
            {QStringLiteral("Calendar"), QSize(32, 96)}, {QStringLiteral("Editor"), QSize(96, 32)},
            {QStringLiteral("Huge"), QSize(512, 512)},   {QStringLiteral("Tiny"), QSize(12, 12)},
            {QStringLiteral("Vim"), QSize(48, 64)}};
        QList<InstalledApplications::Entry> entries;
        for (const auto &[name, size] : shapes) {
            InstalledApplications::Entry entry;
            entry.id = name.toLower() + QStringLiteral(".desktop");
            entry.name = name;
            entry.desktopFilePath = m_home.filePath(entry.id);
            entry.iconFile = iconFile(name, size);
            entries << entry;
        }
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true, nullptr, entries);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(m_out.filePath(QStringLiteral("picker-rows.png"))));

        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        const QSize box = list->iconSize();
        QCOMPARE(box.width(), box.height());
        int textLeft = -1;
        QRect previous;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            const QString name = item->text();
            const QImage icon = item->icon().pixmap(box, list->devicePixelRatioF()).toImage();
            // The same box for every row, the icon centred in it, as large as its shape allows.
            QCOMPARE(icon.deviceIndependentSize().toSize(), box);
            const QRect ink = inked(icon);
            const double ratio = icon.devicePixelRatio();
            QVERIFY2(std::abs((ink.left() + ink.right()) - (icon.width() - 1)) <= 2 * ratio
                         && std::abs((ink.top() + ink.bottom()) - (icon.height() - 1)) <= 2 * ratio,
                     qPrintable(name));
            if (name != QLatin1String("Tiny"))
                QVERIFY2(std::max(ink.width(), ink.height()) >= icon.width() - 1, qPrintable(name));
            // Rows of one height, one after the other.
            const QRect rect = list->visualItemRect(item);
            if (previous.isValid()) {
                QCOMPARE(rect.height(), previous.height());
                QVERIFY2(rect.top() > previous.bottom(), qPrintable(name));
            }
            QVERIFY2(rect.height() >= box.height(), qPrintable(name));
            previous = rect;
            // The names start at one place.
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.rect = rect;
            option.decorationSize = box;
            option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
            option.text = name;
            option.icon = item->icon();
            const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
            if (textLeft < 0)
                textLeft = text.left();
            QCOMPARE(text.left(), textLeft);
        }
    }

    void namingAlert_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("renaming");
        QTest::newRow("en new group") << "en" << false;
        QTest::newRow("en rename") << "en" << true;
        QTest::newRow("de new group") << "de" << false;
        QTest::newRow("de rename") << "de" << true;
    }

    // Wide enough for its title in the title bar beside the window's buttons, the same size
    // whatever the name, and a dialog: closable, never maximised.
    void namingAlert()
    {
        QFETCH(QString, language);
        QFETCH(bool, renaming);
        L::setLanguage(*AppLanguage::fromRawValue(language));
        const QString title = renaming ? L::renameGroup() : L::nameNewGroup();
        NameAlert alert(title, renaming ? QStringLiteral("Work") : QString(), nullptr);
        alert.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alert));
        QVERIFY(alert.grab().save(
            m_out.filePath(QStringLiteral("naming-alert-%1-%2.png").arg(language, renaming ? "rename" : "new"))));

        QFont titleFont = alert.font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
        // A title bar shows an icon at the left and up to three buttons at the right.
        QVERIFY2(alert.width() >= titleWidth + 120,
                 qPrintable(QStringLiteral("%1 wide, title %2").arg(alert.width()).arg(titleWidth)));
        QVERIFY2(alert.width() >= 300, qPrintable(QString::number(alert.width())));
        QCOMPARE(alert.minimumSize(), alert.maximumSize());
        const Qt::WindowFlags flags = alert.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        L::setLanguage(AppLanguage::en);
    }
};

QTEST_MAIN(TestDialogPictures)
#include "tst_dialog_pictures.moc"
