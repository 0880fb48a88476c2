// SPDX-License-Identifier: MIT
// Each test runs in a home of its own, made afresh for each run (support/run-in-test-home.sh):
// the user's folders, and with them their plug-ins and settings, stay out of every test. Run
// outside CTest, without the launcher, this test fails: the others then see the user's folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// This test's folder: named after it below the folder of all tests' homes.
QString OwnFolder() {
  const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
  return QStringLiteral(PT_TEST_HOMES "/%1.%2").arg(pTest->test_suite_name(), pTest->name());
}

bool Below(const QString& sPath, const QString& sFolder) {
  return QDir::cleanPath(sPath).startsWith(sFolder + "/");
}

}  // namespace

TEST(TestHome, EveryFolderOfTheUserIsTheTestsOwnAndMadeAfresh) {
  const QString sOwn = OwnFolder();
  for (const char* sVariable :
       {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
        "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "TMPDIR", "TEST_TMPDIR"}) {
    const QString sValue = qEnvironmentVariable(sVariable);
    EXPECT_TRUE(Below(sValue, sOwn) && QFileInfo(sValue).isDir())
        << sVariable << "=" << sValue.toStdString() << ", not a folder below "
        << sOwn.toStdString();
  }
  // Qt keeps sockets and the like there only when no one else may look in.
  struct stat oRuntime {};
  ASSERT_EQ(stat(qgetenv("XDG_RUNTIME_DIR").constData(), &oRuntime), 0);
  EXPECT_EQ(oRuntime.st_mode & 0777, 0700u);
  // Where Qt and GoogleTest put what they write.
  for (const auto eLocation :
       {QStandardPaths::HomeLocation, QStandardPaths::GenericConfigLocation,
        QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation,
        QStandardPaths::TempLocation, QStandardPaths::RuntimeLocation}) {
    const QString sWritable = QStandardPaths::writableLocation(eLocation);
    EXPECT_TRUE(Below(sWritable, sOwn)) << sWritable.toStdString();
  }
  EXPECT_TRUE(Below(QString::fromStdString(testing::TempDir()), sOwn)) << testing::TempDir();

  // What an earlier run left is gone. Nothing is written outside the test's own folder.
  ASSERT_TRUE(Below(QDir::homePath(), sOwn));
  const QString sLeft = QDir::home().filePath("left-by-the-last-run");
  EXPECT_FALSE(QFileInfo::exists(sLeft));
  QFile oLeft(sLeft);
  EXPECT_TRUE(oLeft.open(QIODevice::WriteOnly));
}
