// The edit in progress on disk: drafts written as the user edits, brought
// back exactly on the next start, refused clearly when damaged, and ended by
// Discard and Save.
#include "EditorHarness.h"
#include "ScreenArrival.h"
#include "TemporaryLibrary.h"

#include "app/DraftRecovery.h"
#include "app/EditorHandOff.h"
#include "app/ScreenCatalogue.h"
#include "canvas/DraftFile.h"
#include "editor/CanvasImageView.h"
#include "editor/CanvasView.h"
#include "editor/EditorDraft.h"
#include "editor/PhotoGestures.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "screens/ShareViewController.h"
#include "services/DraftFolder.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/PhotoPicker.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// Drafts go to a folder of the test's own.
class DraftsHere {
public:
  // Points the draft root inside this test's temporary directory before any editor is built.
  DraftsHere() {
    DraftFolder::setRoot(dir.filePath(QStringLiteral("drafts")));
    ScreenCatalogue::registerAll();
  }
  // The destructor body runs before dir is destroyed, so the root is reset while the temporary
  // folder still exists.
  ~DraftsHere() { DraftFolder::setRoot(QString()); }
  QTemporaryDir dir;
};

// A photo whose pixels differ along both axes, so a swapped axis shows.
Image photo() {
  // 90 × 120 matches the 3 : 4 canvas shape, so ScaleToFill does not distort it.
  return Image(makeTestPhoto(90, 120), 1.0);
}

// The committed photo with its colours turned around.
Image inverted(const Image &image) {
  QImage pixels = image.qimage().copy();
  pixels.invertPixels();
  return Image(pixels, image.scale());
}

// Waits for the draft's writes and returns its folder.
QString written(PhotoFrameView *e) {
  // finish waits for the pending writes, so the folder named afterwards holds a complete draft.
  e->draft().finish();
  return e->draft().folder();
}

AlertView *alertOver(QWidget *screen, const QString &title) {
  AlertView *found = nullptr;
  // Polls the whole window, not just the screen, for a visible alert with that title. On timeout
  // it returns null, which press reports and which the damaged-picture case uses to try Continue
  // first.
  processEventsUntil([&] {
    for (AlertView *alert : screen->window()->findChildren<AlertView *>())
      if (alert->title() == title && alert->isVisible())
        found = alert;
    return found != nullptr;
  });
  return found;
}

void press(AlertView *alert, const QString &button) {
  // ASSERT and FAIL in a void helper end only this helper, not the calling test, so a missing
  // button is reported as a failure while the test goes on.
  ASSERT_NE(alert, nullptr);
  for (QPushButton *each : alert->buttons())
    if (each->text() == button) {
      click(each);
      return;
    }
  FAIL() << "no button " << button.toStdString();
}

// The editor the draft in `folder` reopens over `host`.
PhotoFrameView *reopened(ViewController *host, const QString &folder) {
  // Null when DraftRecovery refuses the folder or presents something other than an editor.
  if (!DraftRecovery::reopen(host, folder))
    return nullptr;
  return dynamic_cast<PhotoFrameView *>(host->presentedViewController());
}

using Edit = std::function<void(PhotoFrameView *)>;

void commitInverted(PhotoFrameView *e) {
  e->document().commit(inverted(e->document().currentImg()));
}

TextStickerView *styledText(PhotoFrameView *e) {
  TextStickerView *label = e->text().createTextSticker(QStringLiteral("Summer\nby the sea"));
  // Each style field gets a distinctive value, including a negative stroke width, fractional
  // kerning and an alpha between 8-bit steps. A draft that dropped or rounded any one of them
  // would then no longer compare equal.
  TextStyle style = label->style();
  style.fill = QColor(250, 210, 40);
  style.strokeColor = Qt::black;
  style.strokeWidth = -6;
  style.kerning = 2.5;
  style.lineSpacing = 3;
  style.alignment = Qt::AlignLeft;
  style.opacity = 0.9;
  style.shadowColor = QColor(20, 40, 200);
  style.shadowOpacity = 0.7;
  style.shadowOffset = QPointF(4, 5);
  style.shadowRadius = 2;
  QColor background(10, 120, 60);
  background.setAlphaF(0.37f); // a fraction 8 bits cannot hold
  style.background = background;
  style.setPointSize(31);
  label->setStyle(style);
  // The position, turn and scale go on the label's parent, the container that the picture sticker
  // cases move through StickerContainer.
  label->parentItem()->setPos(QPointF(150, 210));
  label->parentItem()->setRotation(-12);
  label->parentItem()->setScale(1.3);
  return label;
}

} // namespace

TEST(EditorDraft, ADraftBringsEveryKindOfLayerAndTheHistoryBackExactly) {
  FakeAssets assets({{QStringLiteral("art"), Qt::red}});
  // A sticker whose mirror image differs from it.
  ASSERT_TRUE(makeTestPhoto(30, 40).save(assets.dir.filePath("art.png")));
  // Each case makes one kind of edit on a fresh editor. The loop then writes its draft, ends the
  // editor, reopens the draft in a new window, and expects the same export and the same holdings.
  const struct {
    const char *name;
    Edit edit;
  } cases[] = {
      {"photo commits and an undo",
       [](PhotoFrameView *e) {
         commitInverted(e);
         // The second commit is undone, so the draft must carry a non-empty redo list as well as
         // the undo list.
         e->document().commit(Image(makeTestPhoto(90, 120).mirrored(true, false), 1.0));
         e->document().undo();
       }},
      {"background picture filling the canvas",
       [](PhotoFrameView *e) {
         commitInverted(e); // the background alone is not an edit yet
         e->rearImageView1()->setImage(Image(makeTestPhoto(40, 30), 1.0));
         e->rearImageView1()->setContentMode(CanvasImageView::ContentMode::AspectFill);
       }},
      {"frame at an opacity",
       [](PhotoFrameView *e) {
         e->frontImageView()->setImage(Image(makeTestPhoto(30, 40).mirrored(false, true), 1.0));
         e->frontImageView()->setAlpha(0.63);
       }},
      {"photo moved, zoomed and turned",
       [](PhotoFrameView *e) {
         e->photoGestures().pan(QPointF(24, -18));
         e->photoGestures().pinch(1.15);
         e->photoGestures().rotate(0.12);
       }},
      {"picture sticker moved, turned, scaled and flipped",
       [](PhotoFrameView *e) {
         e->stickers().placeSticker(QStringLiteral("art"));
         StickerContainer *s = e->stickerRegistry().selectedStickerView();
         s->setCenter(QPointF(90, 120));
         s->setRotation(25);
         s->setScale(1.7);
         QGraphicsItem *content = s->contentView();
         // Multiplying by the mirror on the left applies it before the content's existing
         // transform, flipping the picture about the content's local y axis.
         content->setTransform(QTransform::fromScale(-1, 1) * content->transform());
       }},
      {"text sticker with a full style", [](PhotoFrameView *e) { styledText(e); }},
      {"everything at once",
       [](PhotoFrameView *e) {
         commitInverted(e);
         e->frontImageView()->setImage(Image(makeTestPhoto(30, 40), 1.0));
         e->frontImageView()->setAlpha(0.5);
         e->photoGestures().pinch(0.8);
         e->stickers().placeSticker(QStringLiteral("art"));
         styledText(e);
         e->stickers().placeSticker(QStringLiteral("art"));
         e->stickerRegistry().selectedStickerView()->setCenter(QPointF(40, 300));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A new draft root per case, so each case finds only its own draft.
    DraftsHere drafts;
    EditorHarness harness(photo());
    PhotoFrameView *e = harness.editor;
    c.edit(e);
    // The sticker an edit placed stays selected; selectSticker(nullptr) clears that before the
    // canvas is exported and compared.
    e->stickerRegistry().selectSticker(nullptr);
    // What the editor holds: its canvas at full size, its stickers and
    // their styles, and its history.
    const auto pixelsOf = [](const QList<HistoryImage> &states) {
      QList<QImage> list;
      for (const HistoryImage &state : states)
        list << state.image().qimage();
      return list;
    };
    // A tuple, so one == compares the sticker count, each text style, the three history lists as
    // pixels, the current image and hasEdits at once.
    const auto holding = [&](PhotoFrameView *editor) {
      QList<TextStyle> styles;
      for (const StickerContainer *text : editor->stickerRegistry().allTxtStickerView())
        styles << static_cast<TextStickerView *>(text->contentView())->style();
      const EditorDocument &d = editor->document();
      return std::tuple(editor->stickerRegistry().allStickerView().size(), styles,
                        pixelsOf(d.Doneundoarray()), pixelsOf(d.Doneredoarray()),
                        pixelsOf(d.Doneredolastimage()), d.currentImg().qimage(),
                        editor->hasEdits());
    };
    const Image before = e->exportPicture();
    const auto held = holding(e);
    const QString folder = written(e);
    ASSERT_FALSE(folder.isEmpty());
    const QSize window = harness.root->size();
    // Destroying the root takes the first editor down before the draft is reopened, so nothing of
    // it is shared with the second.
    harness.root.reset(); // the editor ends, as the app does

    // A new start: another window, the same draft.
    ViewController host;
    // The same size as the first window, so the reopened canvas has the same geometry and the
    // exports can be compared pixel for pixel.
    host.resize(window);
    PhotoFrameView *back = reopened(&host, folder);
    ASSERT_NE(back, nullptr);
    const Image after = back->exportPicture();
    ASSERT_EQ(after.sizePx(), before.sizePx());
    EXPECT_TRUE(after.qimage() == before.qimage()) << "the canvas differs after the restart";
    EXPECT_TRUE(holding(back) == held) << "the stickers, styles or history differ";
  }
}

TEST(EditorDraft, UndoAndRedoAfterARestartStepThroughTheHistoryBeforeIt) {
  DraftsHere drafts;
  EditorHarness harness(photo());
  PhotoFrameView *e = harness.editor;
  const Image given = e->document().currentImg();
  commitInverted(e);
  const Image first = e->document().currentImg();
  e->document().commit(Image(first.qimage().mirrored(true, true), 1.0));
  const Image second = e->document().currentImg();
  const QString folder = written(e);
  harness.root.reset(); // the first window goes, as the app does

  ViewController host;
  host.resize(375, 812);
  host.show();
  PhotoFrameView *back = reopened(&host, folder);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->rearImageView()->image().qimage() == second.qimage());
  click(back->undoButton());
  EXPECT_TRUE(back->rearImageView()->image().qimage() == first.qimage());
  click(back->undoButton());
  EXPECT_TRUE(back->rearImageView()->image().qimage() == given.qimage());
  click(back->redoButton());
  EXPECT_TRUE(back->rearImageView()->image().qimage() == first.qimage());
  // The steps are kept too: the draft now shows the state redo reached.
  back->draft().finish();
  const DraftFile::Loaded loaded = DraftFile::read(folder);
  ASSERT_TRUE(loaded.draft);
  // Two undos from {given, first, second} leave the undo list {given} and the redo list {first,
  // given}. The redo shows first and leaves undo {given, first} and redo {first}, hence 2 and 1.
  EXPECT_EQ(loaded.draft->undo.size(), 2);
  EXPECT_EQ(loaded.draft->redo.size(), 1);
}

TEST(EditorDraft, EveryFinishedInteractionIsWrittenWithoutAskingTheEditor) {
  DraftsHere drafts;
  FakeAssets assets({{QStringLiteral("art"), Qt::green}});
  EditorHarness harness(photo());
  PhotoFrameView *e = harness.editor;
  // Counts EditorDraft::written emissions; each finished change must add exactly one, without the
  // test calling finish.
  QSignalSpy writes(&e->draft(), &EditorDraft::written);
  commitInverted(e); // a commit: the history changed
  ASSERT_TRUE(processEventsUntil([&] { return writes.size() == 1; }));
  const QString folder = e->draft().folder();
  // Two states are the opening photo plus the inverted commit; after the undo only one is left.
  EXPECT_EQ(DraftFile::read(folder).draft->undo.size(), 2);
  click(e->undoButton()); // a click on the real button
  ASSERT_TRUE(processEventsUntil([&] { return writes.size() == 2; }));
  EXPECT_EQ(DraftFile::read(folder).draft->undo.size(), 1);
  // A click that changes nothing writes nothing.
  QTest::mouseClick(e->containerView()->viewport(), Qt::LeftButton);
  settled(300);
  EXPECT_EQ(writes.size(), 2);
  // A sticker placed, then a tap away from it.
  e->stickers().placeSticker(QStringLiteral("art"));
  e->stickerRegistry().selectedStickerView()->setCenter(QPointF(80, 90));
  const QSize canvas = e->containerView()->viewport()->size();
  // A tap 5 pixels in from the viewport's bottom-right corner, away from the sticker at (80, 90),
  // ends the placing interaction, and that writes the sticker.
  QTest::mouseClick(e->containerView()->viewport(), Qt::LeftButton, {},
                    QPoint(canvas.width() - 5, canvas.height() - 5));
  ASSERT_TRUE(processEventsUntil([&] { return writes.size() == 3; }));
  EXPECT_EQ(DraftFile::read(folder).draft->stickers.size(), 1u);
}

// Two blocks, each with its own draft root, so the Discard case and the Save case do not see each
// other's folders.
TEST(EditorDraft, BackWithDiscardAndASuccessfulSaveDeleteTheDraft) {
  {
    DraftsHere drafts;
    EditorHarness harness(photo());
    PhotoFrameView *e = harness.editor;
    commitInverted(e);
    const QString folder = written(e);
    ASSERT_TRUE(QFileInfo::exists(folder));
    click(e->backButton());
    AlertView *alert = alertOver(e, QStringLiteral("Discard your edits?"));
    // Keep Editing keeps it.
    press(alert, QStringLiteral("Keep Editing"));
    settled(300);
    EXPECT_TRUE(QFileInfo::exists(folder + "/draft.json"));
    click(e->backButton());
    press(alertOver(e, QStringLiteral("Discard your edits?")), QStringLiteral("Discard"));
    EXPECT_TRUE(processEventsUntil([&] { return !QFileInfo::exists(folder); }));
    harness.root.reset(); // the editor goes and writes nothing more
    // Nothing is kept and the root is empty, so ending the editor after Discard wrote no new
    // draft.
    EXPECT_TRUE(DraftFolder::kept().isEmpty());
    EXPECT_TRUE(QDir(DraftFolder::root()).isEmpty());
  }
  {
    DraftsHere drafts;
    TemporaryLibrary library;
    FakeAssets assets({{QStringLiteral("art"), Qt::green}});
    EditorHarness harness(photo());
    PhotoFrameView *e = harness.editor;
    commitInverted(e);
    const QString folder = written(e);
    ASSERT_TRUE(QFileInfo::exists(folder));
    click(e->shareButton());
    auto *share = dynamic_cast<ShareViewController *>(e->presentedViewController());
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return share->saveButton->isVisible(); }));
    click(share->saveButton);
    ASSERT_NE(alertOver(share, QStringLiteral("Saved!")), nullptr);
    // A successful save removes the draft folder at once.
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Editing on after the save keeps a new draft.
    share->dismissViewControllerAnimated(false);
    e->stickers().placeSticker(QStringLiteral("art"));
    const QString next = written(e);
    EXPECT_FALSE(next.isEmpty());
    // The draft after the save is a new folder, not the deleted one written again.
    EXPECT_NE(next, folder);
    EXPECT_TRUE(QFileInfo::exists(next + "/draft.json"));
  }
}

TEST(EditorDraft, TheStartAsksToContinueAndDiscardDeletes) {
  // Runs the same draft through both answers to the start question, each with its own root.
  for (const bool carryOn : {true, false}) {
    SCOPED_TRACE(carryOn ? "Continue" : "Discard");
    DraftsHere drafts;
    QString folder;
    Image before;
    {
      EditorHarness harness(photo());
      commitInverted(harness.editor);
      styledText(harness.editor);
      harness.editor->stickerRegistry().selectSticker(nullptr);
      before = harness.editor->flattenCanvas();
      folder = written(harness.editor);
    } // the window closes without a question: the draft stays
    ASSERT_TRUE(QFileInfo::exists(folder + "/draft.json"));
    ViewController host;
    host.resize(375, 812);
    host.show();
    DraftRecovery::offerOnStart(&host);
    AlertView *alert = alertOver(&host, QStringLiteral("Continue editing?"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Continue", "Discard"}));
    press(alert, carryOn ? QStringLiteral("Continue") : QStringLiteral("Discard"));
    if (carryOn) {
      PhotoFrameView *back = nullptr;
      // The editor arrives after Continue by way of the event loop, so this polls
      // presentedViewController until it is an editor.
      ASSERT_TRUE(processEventsUntil(
          [&] { return (back = dynamic_cast<PhotoFrameView *>(host.presentedViewController())); }));
      EXPECT_TRUE(back->flattenCanvas().qimage() == before.qimage());
      EXPECT_EQ(back->draft().folder(), folder) << "the same draft goes on";
    } else {
      EXPECT_TRUE(processEventsUntil([&] { return !QFileInfo::exists(folder); }));
      EXPECT_EQ(host.presentedViewController(), nullptr);
    }
  }
}

TEST(EditorDraft, ADraftThatCannotBeReadIsRefusedClearlyAndMovedAside) {
  // Each case harms a freshly written draft in one way and names a phrase the refusal message must
  // contain.
  const struct {
    const char *name;
    std::function<void(const QString &folder, const Draft &draft)> harm;
    const char *says;
  } cases[] = {
      {"damaged description",
       [](const QString &folder, const Draft &) {
         QFile file(folder + "/draft.json");
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // Valid JSON that carries a format and a version, but gives photo as a number.
         file.write("{\"format\": \"parvello-draft\", \"version\": 1, \"photo\": 7}");
       },
       "damaged"},
      {"truncated description",
       [](const QString &folder, const Draft &) {
         QFile file(folder + "/draft.json");
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         // Cut to half its length, so the JSON can no longer close its braces.
         file.resize(file.size() / 2);
       },
       "damaged"},
      {"newer version",
       [](const QString &folder, const Draft &draft) {
         QJsonObject json = draft.toJson();
         // The draft's own description, with only the version raised one above Draft::kVersion.
         json["version"] = Draft::kVersion + 1;
         QFile file(folder + "/draft.json");
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(QJsonDocument(json).toJson());
       },
       "newer version"},
      {"missing picture",
       [](const QString &folder, const Draft &draft) {
         // Deletes the picture file of the newest undo state.
         ASSERT_TRUE(QFile::remove(folder + "/" + draft.undo.last()));
       },
       "is missing"},
      {"damaged picture",
       [](const QString &folder, const Draft &draft) {
         QFile file(folder + "/" + draft.current);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         // Trims ten bytes from the current picture's file; this harm only shows when the picture
         // is read, after Continue.
         file.resize(file.size() - 10);
       },
       "truncated"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    DraftsHere drafts;
    QString folder;
    {
      EditorHarness harness(photo());
      commitInverted(harness.editor);
      folder = written(harness.editor);
    }
    // Reads the intact draft first, so the harms can name its picture files and reuse its JSON.
    c.harm(folder, *DraftFile::read(folder).draft);
    ViewController host;
    host.resize(375, 812);
    host.show();
    DraftRecovery::offerOnStart(&host);
    AlertView *alert = alertOver(&host, QStringLiteral("Draft Can't Be Opened"));
    if (!alert) // a damaged picture shows once Continue reads it
      press(alertOver(&host, QStringLiteral("Continue editing?")), QStringLiteral("Continue"));
    alert = alertOver(&host, QStringLiteral("Draft Can't Be Opened"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains(QString::fromLatin1(c.says)))
        << alert->message().toStdString();
    EXPECT_TRUE(alert->message().contains(DraftFolder::asideRoot()))
        << alert->message().toStdString();
    // The refused draft leaves the drafts root and lands whole in exactly one folder under
    // asideRoot, which the message names; no editor is presented.
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QStringList aside =
        QDir(DraftFolder::asideRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(DraftFolder::asideRoot() + "/" + aside.first() + "/draft.json"))
        << "kept whole";
    EXPECT_EQ(host.presentedViewController(), nullptr);
    EXPECT_TRUE(DraftFolder::kept().isEmpty());
  }
}

TEST(EditorDraft, AFolderThatCannotBeWrittenSaysSoOnceAndTheEditorCarriesOn) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  // A root below a regular file, so no drafts folder can be created there.
  DraftFolder::setRoot(blocker.fileName() + "/drafts");
  EditorHarness harness(photo());
  PhotoFrameView *e = harness.editor;
  commitInverted(e);
  AlertView *alert = alertOver(e, QStringLiteral("Drafts Can't Be Kept"));
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->message().contains(blocker.fileName())) << alert->message().toStdString();
  press(alert, QStringLiteral("OK"));
  // A second commit and an undo each try to write again; any new alert would fail the count below.
  commitInverted(e);
  click(e->undoButton());
  settled(300);
  int shown = 0;
  for (AlertView *each : e->findChildren<AlertView *>())
    shown += each->isVisible();
  EXPECT_EQ(shown, 0) << "one message, not one per edit";
  // Undo list {opening photo, first commit, second commit} minus the undone state leaves 2.
  EXPECT_EQ(e->document().Doneundoarray().size(), 2) << "the editor carries on";
  // Resets the root by hand, since this test uses no DraftsHere.
  DraftFolder::setRoot(QString());
}

TEST(EditorDraft, TheCommandLineListsDraftsAndDrawsThemAsSaveDoes) {
  DraftsHere drafts;
  FakeAssets assets({{QStringLiteral("art"), QColor(20, 200, 90)}});
  Image saved;
  QString folder;
  {
    EditorHarness harness(photo());
    PhotoFrameView *e = harness.editor;
    commitInverted(e);
    e->frontImageView()->setImage(Image(makeTestPhoto(30, 40), 1.0));
    e->frontImageView()->setAlpha(0.4);
    e->stickers().placeSticker(QStringLiteral("art"));
    e->stickerRegistry().selectedStickerView()->setRotation(30);
    styledText(e);
    e->stickerRegistry().selectSticker(nullptr);
    saved = e->exportPicture();
    folder = written(e);
  }
  // Runs parvello-cli with the draft root passed in DraftFolder::kRootVariable, so it reads the
  // folder this test wrote. A non-zero exit, or a run longer than 60 s, fails the test.
  const auto cli = [&](const QStringList &args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(DraftFolder::kRootVariable, DraftFolder::root());
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/parvello-cli", args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  const QString name = QFileInfo(folder).fileName();
  const QString listed = cli({"draft", "list"});
  // The listed line starts with the draft folder's name and a tab. This draft carries two stickers
  // (the picture and the text) and two states (the opening photo and the commit).
  EXPECT_TRUE(listed.startsWith(name + "\t")) << listed.toStdString();
  EXPECT_TRUE(listed.contains("2 stickers, 2 states")) << listed.toStdString();

  const QString out = drafts.dir.filePath("drawn.png");
  cli({"draft", "render", name, out});
  const QImage drawn = Image::fromFile(out).qimage();
  ASSERT_EQ(drawn.size(), saved.sizePx());
  // The pixels alone: the file read back also names its colour space.
  QImage pixels = drawn.convertToFormat(saved.qimage().format());
  // With the format and colour space taken from the saved image, == compares pixel values alone.
  pixels.setColorSpace(saved.qimage().colorSpace());
  EXPECT_TRUE(pixels == saved.qimage()) << "the command line draws the draft differently from Save";
}

TEST(EditorDraft, TheDraftsAlbumListsKeptDraftsResumesOneAndDeletesAnother) {
  DraftsHere drafts;
  TemporaryLibrary library;
  QList<Image> canvases; // oldest first
  // Two drafts from two editors, pinched 1.2 and 1.5, so their canvases differ and each can be
  // recognised.
  for (int i = 0; i < 2; ++i) {
    EditorHarness harness(photo());
    commitInverted(harness.editor);
    harness.editor->photoGestures().pinch(1.2 + 0.3 * i);
    canvases << harness.editor->flattenCanvas();
    written(harness.editor);
    QTest::qWait(20); // the second draft is the newer one
  }
  ViewController host;
  host.resize(375, 812);
  host.show();
  // pickAndEdit starts the picking flow, and the picker arrives on top of host.
  ASSERT_TRUE(EditorHandOff::pickAndEdit(&host));
  const auto top = [&] { return host.topmostViewController(); };
  auto *picker = arrivedOnTop<PhotoPicker>(top);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->albums().last().drafts);
  // Opens the last album, which the ASSERT above checks is the drafts album, then waits for its
  // listing to end.
  tapCell(picker->albumCollection, int(picker->albums().size()) - 1);
  ASSERT_TRUE(processEventsUntil([&] { return !picker->isListing(); }));
  ASSERT_EQ(picker->drafts().size(), 2);

  // Each cell shows the draft's thumbnail and date; the newest comes first.
  const auto cell = [&](int index) {
    return static_cast<PhotoGridCell *>(picker->photoCollection->cellForItem(index));
  };
  // Waits for cell 1's thumbnail, which may still be loading after the listing ends.
  ASSERT_TRUE(processEventsUntil([&] { return !cell(1)->thumbnail().isNull(); }));
  EXPECT_FALSE(cell(0)->caption().isEmpty());
  // Index 1 is the older draft, since the newest comes first.
  const QString older = picker->drafts()[1].path;
  click(cell(1)->deleteButton());
  press(alertOver(picker, QStringLiteral("Delete Draft?")), QStringLiteral("Delete"));
  EXPECT_FALSE(QFileInfo::exists(older));
  ASSERT_TRUE(processEventsUntil([&] { return !picker->isListing(); }));
  ASSERT_EQ(picker->drafts().size(), 1);

  // A tap resumes the draft, without the cropper.
  QTest::mouseClick(cell(0), Qt::LeftButton);
  auto *editor = arrivedOnTop<PhotoFrameView>(top);
  ASSERT_NE(editor, nullptr);
  // After the delete only the newer draft is left, at index 0, so the resumed canvas must equal
  // the second one, canvases[1].
  EXPECT_TRUE(editor->flattenCanvas().qimage() == canvases[1].qimage());
}
