// SPDX-License-Identifier: MIT
// Both programs name themselves first in their messages, on one line, as command-line programs
// do, so that a message in a log or a pipeline tells which program wrote it.
#include <gtest/gtest.h>

#include <QProcess>

TEST(ProgramName, EachMistakeOnTheCommandLineIsOneLineNamingTheProgramFirst) {
  const struct {
    const char* sProgram;
    QStringList arArgs;
    const char* sLine;
  } arCases[] = {
      {PT_WINDOW_PATH,
       {"--bogus"},
       "PixelTrace: Unbekannte Option 'bogus'. \"--help\" zeigt, was der Aufruf kennt."},
      {PT_WINDOW_PATH,
       {"a.bin", "b.bin"},
       "PixelTrace: Es kann nur ein Pixelmuster geöffnet werden. \"--help\" zeigt, was der Aufruf "
       "kennt."},
      {PT_CLI_PATH, {"--bogus"}, "pixeltrace-cli: unbekannte Option --bogus (siehe --help)"},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.arArgs.join(' ').toStdString());
    QProcess oProgram;
    QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* sName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      oEnvironment.remove(sName);
    }
    oProgram.setProcessEnvironment(oEnvironment);
    oProgram.start(rCase.sProgram, rCase.arArgs);
    ASSERT_TRUE(oProgram.waitForFinished(30000));
    EXPECT_EQ(oProgram.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(oProgram.readAllStandardError()),
              QString::fromUtf8(rCase.sLine) + "\n");
  }
}
