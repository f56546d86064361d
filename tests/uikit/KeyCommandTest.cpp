#include "uikit/AlertView.h"
#include "uikit/PhoneWindow.h"
#include "uikit/ViewController.h"

#include "TestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace parvello;

TEST(KeyCommands, OnlyTheScreenOnTopAnswersWhereverTheKeysArrive) {
  PhoneWindow window;
  auto *root = new ViewController;
  window.setRootViewController(root);
  window.show();
  QStringList ran;
  root->addKeyCommand(QKeySequence(Qt::CTRL | Qt::Key_K), [&] { ran << "root"; });
  root->addKeyCommand(QKeySequence::Save, [&] { ran << "root save"; });

  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(root, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ran, (QStringList{"root", "root save"}));

  auto *top = new ViewController;
  top->addKeyCommand(QKeySequence(Qt::CTRL | Qt::Key_K), [&] { ran << "top"; });
  top->addKeyCommand(QKeySequence(Qt::Key_Escape), [&] { ran << "top escape"; });
  root->presentViewController(top, false);
  ran.clear();
  // To the window, to the top screen, and to the screen underneath (where
  // the focus may have stayed): the top screen answers each time.
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(top, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(root, Qt::Key_K, Qt::ControlModifier);
  // The screen underneath does not save while another is on top.
  QTest::keyClick(root, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(top, Qt::Key_Escape);
  // Other modifiers are other keys.
  QTest::keyClick(top, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ran, (QStringList{"top", "top", "top", "top escape"}));
}

TEST(KeyCommands, ControlsThatTakeTheKeysAndAlertsKeepThem) {
  PhoneWindow window;
  auto *screen = new ViewController;
  window.setRootViewController(screen);
  window.show();
  int saves = 0, escapes = 0;
  screen->addKeyCommand(QKeySequence::Save, [&] { ++saves; });
  screen->addKeyCommand(QKeySequence(Qt::Key_Escape), [&] { ++escapes; });
  auto *field = new QLineEdit(screen);
  field->show();
  // A text field uses letters itself; unused combinations go on to the screen.
  QTest::keyClick(field, Qt::Key_S);
  EXPECT_EQ(field->text(), "s");
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);

  AlertView *alert = showAlert(screen, "Title", "Message", {"OK"});
  QTest::keyClick(alert, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  QTest::keyClick(alert, Qt::Key_Escape);
  EXPECT_EQ(escapes, 0);
  EXPECT_TRUE(alert->isHidden());
}
