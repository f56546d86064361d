// parvello-uidemo OUT.png [--shots N]: builds a phone screen from the editor's
// widgets (tool menu, effect list and categories, frame, look and font strips,
// a slider in a panel that slides up) and saves what it shows.
#include "editor/StripLayouts.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/EffectCell.h"
#include "ui/MainBtnsCell.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/BottomConstraint.h"
#include "uikit/CollectionView.h"
#include "uikit/ImageView.h"
#include "uikit/Label.h"
#include "uikit/Slider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace parvello;

namespace {

// Screen background, panel fill and highlight colour for the chosen menu entry.
const QColor kBackground(11, 11, 13);
const QColor kPanel(28, 28, 31);
const QColor kAccent(242, 32, 108);

// Pumps events in slices of at most 10 ms until done returns true or ms milliseconds pass; it
// returns in either case without saying which.
void waitUntil(const std::function<bool()> &done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A child widget filled with one colour; setAutoFillBackground makes Qt paint the palette's Window
// colour behind it.
QWidget *box(QWidget *parent, QRect geometry, QColor colour) {
  auto *w = new QWidget(parent);
  w->setGeometry(geometry);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  return w;
}

// The tool menu (tool 6 chosen) and the first effect category.
struct DemoLists : CollectionViewDataSource, CollectionViewDelegate {
  // One object serves as data source and delegate for both lists and tells them apart by comparing
  // the view with these pointers; any view that is not menu is treated as the effects list.
  CollectionView *menu = nullptr;
  CollectionView *effects = nullptr;
  // Index of the menu entry drawn with the accent colour and the alternate image.
  int chosenTool = 6;

  int numberOfItemsInSection(CollectionView *view, int) override {
    return view == menu ? Catalogues::commonTextArr().size()
                        : Catalogues::effect2DThumbs().first().size();
  }
  CollectionViewCell *cellForItemAtIndex(CollectionView *view, int i) override {
    if (view == menu) {
      // The cast relies on the identifier matching the class registered under it in list().
      auto *cell = static_cast<MainBtnsCell *>(view->dequeueReusableCell("MainBtnsCell", i));
      const bool chosen = i == chosenTool;
      cell->btnTextLbl->setText(Catalogues::commonTextArr()[i]);
      QFont font = Assets::font(Catalogues::kMenuFont, 10);
      font.setPixelSize(10);
      cell->btnTextLbl->setFont(font);
      cell->btnTextLbl->setTextColor(chosen ? kAccent : QColor(Qt::white));
      cell->btnImageView->setImage(
          Assets::image(chosen ? Catalogues::commonImg1Arr()[i] : Catalogues::commonImgArr()[i]));
      return cell;
    }
    auto *cell = static_cast<EffectCell *>(view->dequeueReusableCell("EffectCell", i));
    // Thumbnails are built at the same 59 by 78 size the delegate gives effect cells.
    cell->effectImageView->setImage(
        StripItems::thumbnail(Catalogues::effect2DThumbs().first()[i], {59, 78}));
    return cell;
  }
  std::optional<QSizeF> sizeForItemAtIndex(CollectionView *view, CollectionViewFlowLayout *,
                                           int) override {
    return view == menu ? QSizeF(68, 69) : QSizeF(59, 78);
  }
  std::optional<qreal> minimumLineSpacingForSection(CollectionView *view,
                                                    CollectionViewFlowLayout *, int) override {
    return view == menu ? 15 : 10;
  }
  std::optional<qreal> minimumInteritemSpacingForSection(CollectionView *view,
                                                         CollectionViewFlowLayout *, int) override {
    return view == menu ? 15 : 10;
  }
};

// A horizontal list with 10-pixel side insets; both cell classes are registered on every list,
// since one data source fills either kind.
CollectionView *list(QWidget *parent, QRect geometry, DemoLists &lists) {
  auto *view = new CollectionView(parent);
  view->setGeometry(geometry);
  view->collectionViewLayout()->setScrollDirection(Qt::Horizontal);
  view->collectionViewLayout()->setSectionInset(QMarginsF(10, 0, 10, 0));
  view->registerClass<MainBtnsCell>("MainBtnsCell");
  view->registerClass<EffectCell>("EffectCell");
  view->setDataSource(&lists);
  view->setDelegate(&lists);
  return view;
}

Label *heading(QWidget *parent, int y, const QString &text) {
  auto *label = new Label(text, parent);
  // Leaves 12 pixels on each side of the 375-pixel width.
  label->setGeometry(12, y, 351, 16);
  QFont font = label->font();
  font.setPixelSize(11);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setTextColor(QColor(255, 255, 255, 150));
  return label;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Only args[1] is read; further arguments are ignored.
  if (args.size() < 2) {
    QTextStream(stderr) << "usage: parvello-uidemo OUT.png\n";
    return 2;
  }

  QWidget screen;
  screen.setWindowTitle("Parvello widgets");
  screen.resize(375, 812);
  QPalette p = screen.palette();
  p.setColor(QPalette::Window, kBackground);
  screen.setPalette(p);
  screen.setAutoFillBackground(true);

  // The photo, and a frame over it.
  auto *photo = new ImageView(Assets::image("model2"), &screen);
  // The photo sits under a 44-pixel top strip; the frame copies its geometry so it lies exactly
  // over it.
  photo->setGeometry(0, 44, 375, 250);
  photo->setContentMode(ImageView::ContentMode::AspectFill);
  auto *frame = new ImageView(Assets::image("frame3"), &screen);
  frame->setGeometry(photo->geometry());
  frame->setAlpha(0.9);

  DemoLists lists;
  // The effects panel, hidden at first and slid up.
  QWidget *panel = box(&screen, QRect(0, 0, 375, 470), kPanel);
  // Starts at 300, is set to 470 before the panel is shown and to -114 once the selections are
  // made.
  BottomConstraint panelBottom(300);
  panelBottom.bindView(panel);
  QList<ThumbnailStrip *> strips;
  heading(panel, 8, "EFFECTS");
  // Items stack down the 470-pixel panel: headings at 8, 166 and 270, strip hosts at 24, 182, 286
  // and 370, and the slider from 428 to 462.
  QWidget *catHost = box(panel, QRect(0, 24, 375, 50), kPanel);
  strips << ThumbnailStrip::setUp(catHost,
                                  StripLayouts::effectCategories(Catalogues::effectCatArr(), {}));
  lists.effects = list(panel, QRect(0, 74, 375, 86), lists);
  heading(panel, 166, "FRAMES");
  QWidget *frameHost = box(panel, QRect(0, 182, 375, 82), kPanel);
  ThumbnailStrip *frames =
      ThumbnailStrip::setUp(frameHost, StripLayouts::frames(Catalogues::frameThumbsArray(), {}));
  strips << frames;
  heading(panel, 270, "FILTERS");
  QWidget *filterHost = box(panel, QRect(0, 286, 375, 82), kPanel);
  ThumbnailStrip *looks =
      ThumbnailStrip::setUp(filterHost, StripLayouts::filters(Catalogues::filterArray(), {}));
  strips << looks;
  QWidget *fontHost = box(panel, QRect(0, 370, 375, 54), kPanel);
  strips << ThumbnailStrip::setUp(fontHost, StripLayouts::fonts(Catalogues::fontArr(), {}));

  auto *slider = new Slider(panel);
  slider->setGeometry(30, 428, 315, 34);
  // The thumb starts halfway along the 0 to 0.8 range.
  slider->setRange(0, 0.8);
  slider->setValue(0.4);
  slider->setThumbImage(Assets::image(Catalogues::kThumbCircle), Slider::State::Normal);
  slider->setThumbImage(Assets::image(Catalogues::kThumbCircleHighlighted),
                        Slider::State::Highlighted);

  // The menu takes the 80 pixels above the 34-pixel bar at the bottom, from y 698 to 778.
  lists.menu = list(&screen, QRect(0, 812 - 34 - 80, 375, 80), lists);
  QWidget *menuBar = box(&screen, QRect(0, 812 - 34, 375, 34), kBackground);
  Q_UNUSED(menuBar);
  // Sibling widgets created later draw on top, so without this the menu and bar, made after the
  // panel, would cover it.
  panel->raise();

  screen.show();
  // The lists are filled only after the screen is shown.
  lists.menu->reloadData();
  lists.effects->reloadData();
  panelBottom.setConstant(470);
  panelBottom.show();
  // Waits up to ten seconds for every strip to finish filling and the panel animation to stop; on
  // timeout the screenshot is still taken.
  waitUntil(
      [&] {
        bool filling = false;
        for (ThumbnailStrip *s : strips)
          filling |= s->isFilling();
        return !filling && !panelBottom.isAnimating();
      },
      10000);
  // Picks the third effect, the fourth frame and the third look, so the grab shows selected
  // states.
  lists.effects->selectItem(2);
  frames->item(3)->click();
  looks->item(2)->click();
  // Lift the panel clear of the tool menu.
  panelBottom.setConstant(-(34 + 80));

  // grab renders the screen widget into a pixmap; save picks the image format from the file name's
  // extension.
  const bool saved = screen.grab().save(args[1]);
  QTextStream(stdout) << (saved ? "saved " : "could not save ") << args[1] << "\n";
  return saved ? 0 : 1;
}
