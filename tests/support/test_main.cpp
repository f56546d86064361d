#include "services/DraftFolder.h"
#include "ui/StripPictureStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication so that widgets, fonts and
// queued main-thread work behave as in the app. Look thumbnails are cached in
// a folder of the run's own, never in the user's cache, and drafts are kept
// in another (also for the processes the tests start).
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QTemporaryDir cache;
  parvello::StripPictureStore::setFolder(cache.path());
  const QTemporaryDir drafts;
  qputenv(parvello::DraftFolder::kRootVariable,
          drafts.filePath(QStringLiteral("drafts")).toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
