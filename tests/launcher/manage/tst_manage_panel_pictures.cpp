/*
 * Puts the manage panel into chosen states by clicking its buttons and writes a picture of each.
 * It compares no pixels: a run fails only when a part is missing, an animation does not end or a
 * file can't be written. The sequence is the same throughout: build a Ring, which opens the panel,
 * click into the wanted state, call settle(), then save. Skipping settle() would catch the panel
 * halfway through a slide or fade.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "l10n/L10n.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/manage/ManagePanelView.h"
#include "launcher/ring/RingRoundButton.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QLineEdit>

// Renders the manage panel in the cases worth looking at and saves them as PNG files: the
// panel beside the ring, each inline form, the colour row, an open group with a full ring,
// eight lists, and the longest captions (German). The folder is $WH_RING_PICTURES, else
// <temp>/ring-pictures.
class TestManagePanelPictures : public QObject
{
    Q_OBJECT

    struct Ring
    {
        // Opens the panel straight away, unlike a ring that waits for its test to do so. The slide
        // has only begun when this returns. No host is registered here, so the panel opens without
        // a shell.
        explicit Ring(const QList<AppList> &lists)
            : fixture(lists)
            , view(fixture.state(), [] {})
        {
            ManagePanelView::install(&view, fixture.state());
            view.resize(view.sizeHint());
            view.show();
            QTest::mouseClick(view.manageButton(), Qt::LeftButton, {}, view.manageButton()->rect().center());
            panel = qobject_cast<ManagePanelView *>(view.managePanel()); // made by that click
        }
        // Waits for the panel's own slide and then for the fades of its children. Events are
        // processed first so that changes still queued have begun before anything is judged to be
        // at rest.
        void settle()
        {
            QCoreApplication::processEvents();
            QTRY_VERIFY(panel->isVisible() && !panel->graphicsEffect());
            // Fades end and closed forms go; ask afresh each time.
            const auto fading = [this] {
                for (QWidget *w : panel->findChildren<QWidget *>())
                    if (w->graphicsEffect())
                        return true;
                return false;
            };
            // The macro evaluates the call again on each try, which searches the children anew; a
            // list kept from before could point to a form already deleted.
            QTRY_VERIFY(!fading());
        }
        void click(const QString &name)
        {
            QWidget *w = panel->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        }
        RingFixture fixture;
        CircularLauncherView view;
        ManagePanelView *panel = nullptr;
    };

    // A panel 280 wide at ratio 2 gives 560 pixels. Setting the same ratio on the image keeps the
    // drawing in the widget's own units, so it comes out sharper and not merely enlarged.
    QImage render(QWidget *widget, double ratio)
    {
        QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(60, 64, 72)); // a plain desktop behind the translucent panel
        // Only DrawChildren is passed, without the window background, which would otherwise be
        // painted over the fill.
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    void save(QWidget *widget, const QString &name, double ratio = 1)
    {
        QVERIFY(render(widget, ratio).save(m_out.filePath(name + QStringLiteral(".png"))));
    }

    QDir m_out;

private Q_SLOTS:
    void initTestCase()
    {
        RingFixture::isolateUserFolders();
        L::setLanguage(AppLanguage::en);
        const QByteArray dir = qgetenv("WH_RING_PICTURES");
        // An empty variable counts as unset. QDir::temp() then supplies the parent folder.
        m_out.setPath(dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("ring-pictures")) : QString::fromLocal8Bit(dir));
        // Creates the folder with its parents and also succeeds if it is already there. Saving an
        // image does not create folders.
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
        qInfo("pictures in %s", qPrintable(m_out.absolutePath()));
    }
    void init() { Preferences::remove(PreferenceKeys::activeListIndex); }
    // Runs after a failed test too, so the German captions can't carry over into the next
    // pictures.
    void cleanup() { L::setLanguage(AppLanguage::en); }

    void panelAndForms()
    {
        Ring ring(RingFixture::linkLists(3, 9));
        ring.settle();
        save(&ring.view, QStringLiteral("manage-ring"));
        save(ring.panel, QStringLiteral("manage-panel"));
        save(ring.panel, QStringLiteral("manage-panel@2x"), 2);

        ring.click(QStringLiteral("addLink"));
        ring.panel->findChild<QLineEdit *>(QStringLiteral("urlField"))->setText(QStringLiteral("docs.example.org"));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-form-link"));

        // Goes from the link form straight to the group form with no Cancel between them; opening
        // one replaces the other.
        ring.click(QStringLiteral("addGroup"));
        ring.click(QStringLiteral("tint#F97316"));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-form-group"));
        save(ring.panel, QStringLiteral("manage-form-group@2x"), 2);

        ring.click(QStringLiteral("newListButton"));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-form-list"));

        // Closes the list form first, so the colour row is pictured alone.
        ring.click(QStringLiteral("formCancelButton"));
        ring.click(QStringLiteral("themeButton"));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-colour-row"));
        save(&ring.view, QStringLiteral("manage-ring-colour-row"));
    }

    void fullRingInsideAGroup()
    {
        QList<AppList> lists = RingFixture::linkLists(2, 4);
        QList<AppItem> members;
        for (int i = 0; i < 16; ++i)
            members << RingFixture::link(QStringLiteral("Member %1").arg(i + 1));
        lists[0].items << RingFixture::group(QStringLiteral("Reading list"), members);
        Ring ring(lists);
        // The ids in the local copy still match those in the store, so the group can be found by
        // them. It is opened with the panel already showing, which has to follow.
        ring.fixture.state()->openSubList(lists[0].items.last().id);
        ring.settle();
        save(ring.panel, QStringLiteral("manage-group-full"));
    }

    void eightListsInGerman()
    {
        // Set before the ring is built, so its captions are made in German from the start.
        L::setLanguage(AppLanguage::de);
        Ring ring(RingFixture::linkLists(8, 17));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-eight-lists-de"));
    }

    void singleEmptyList()
    {
        // One list without items: the smallest case, in which there is no other list to fall back
        // on.
        Ring ring(RingFixture::linkLists(1, 0));
        ring.settle();
        save(ring.panel, QStringLiteral("manage-single-list"));
    }
};

// A QApplication is needed here as well, since rendering widgets to an image depends on it.
QTEST_MAIN(TestManagePanelPictures)
#include "tst_manage_panel_pictures.moc"
