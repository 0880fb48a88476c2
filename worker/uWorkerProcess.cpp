// SPDX-License-Identifier: MIT
#include "uWorkerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "uSharedSignal.h"

// Starts a helper process for a plug-in file, gives it its sockets and shared memory, and turns
// its end into German text. Start fills the object step by step, so that an early return leaves
// the destructor to free what it already holds. It reads the first message itself; later ones go
// through HasMessage and Receive, which share a counter with it. HasEnded and Kill both reap the
// process and clear m_iPid, which the other calls check first.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A copy of iFd at 10 or above, so that placing the three at 3, 4 and 5 in the child cannot
// overwrite one of them; the original is closed.
int Lifted(int iFd) {
  const int iHigh = fcntl(iFd, F_DUPFD_CLOEXEC, 10);
  ::close(iFd);
  return iHigh;
}

std::string SignalText(int iSignal) {
  switch (iSignal) {
    case SIGSEGV:
      return "Speicherzugriffsfehler";
    case SIGABRT:
      return "abgebrochen (abort)";
    case SIGBUS:
      return "Busfehler";
    case SIGFPE:
      return "Rechenfehler";
    case SIGILL:
      return "ungültiger Maschinenbefehl";
    case SIGKILL:
      return "getötet (SIGKILL; zu wenig Speicher?)";
    default:
      return strsignal(iSignal);
  }
}

// "2 s", "0.3 s".
std::string SecondsText(std::chrono::milliseconds oTime) {
  // Adding 1000 keeps the leading zeros of the milliseconds: 50 gives "1050", cut to "050", so
  // 2050 ms reads "2.05 s". For 2000 ms, "2.000" shrinks to "2." and then loses its point.
  std::string sText = std::to_string(oTime.count() / 1000) + "." +
                      std::to_string(1000 + oTime.count() % 1000).substr(1);
  sText.erase(sText.find_last_not_of('0') + 1);
  if (sText.back() == '.') {
    sText.pop_back();
  }
  return sText + " s";
}

}  // namespace

std::string QuotedPluginName(const std::string& sFile) {
  return "„" + fs::path(sFile).filename().string() + "“";
}

std::string TWorkerProcess::ProgramFile() {
  std::error_code oError;
  const fs::path oProgramDir = fs::read_symlink("/proc/self/exe", oError).parent_path();
  for (const fs::path& oFile :
       {oProgramDir / "pixeltrace-worker", oProgramDir / ".." / PT_WORKER_DIR / "pixeltrace-worker",
        fs::path(PT_WORKER_BUILT)}) {
    if (::access(oFile.c_str(), X_OK) == 0) {
      // Resolves ".." by text alone: /a/bin/../lib/x becomes /a/lib/x.
      return oFile.lexically_normal().string();
    }
  }
  return {};
}

std::string TWorkerProcess::EndText(int iStatus) {
  if (WIFSIGNALED(iStatus)) {
    return "ist abgestürzt: " + SignalText(WTERMSIG(iStatus)) + " (Signal " +
           std::to_string(WTERMSIG(iStatus)) + ")";
  }
  return "hat sich beendet (Exit-Status " + std::to_string(WEXITSTATUS(iStatus)) + ")";
}

std::unique_ptr<TWorkerProcess> TWorkerProcess::Start(const std::string& sFile, bool lScript,
                                                      std::chrono::milliseconds oDescribeTimeout,
                                                      std::vector<char>& rDescribed,
                                                      std::string& rsError) {
  const std::string sProgram = ProgramFile();
  if (sProgram.empty()) {
    rsError = "das Hilfsprogramm pixeltrace-worker fehlt; Plug-ins laufen nur darin";
    return nullptr;
  }
  std::unique_ptr<TWorkerProcess> oWorker(new TWorkerProcess);
  oWorker->m_sFile = sFile;
  int arMessages[2];
  int arQuestions[2];
  // A start size for a 40 x 30 grid without figures: 4096 + 41 * 31 * 4 + 16384 * 3 * 4 = 205788
  // bytes. CopyCellsIn in TWorkerRun reserves more when a run needs it.
  if (!oWorker->m_oMemory.Create(TSharedMemory::BytesFor(40, 30, RingHeadWords)) ||
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, arMessages) != 0) {
    rsError = std::string("der Prozess für das Plug-in lässt sich nicht anlegen: ") +
              std::strerror(errno);
    return nullptr;
  }
  // The first pair is not yet in oWorker, so both its ends are closed by hand when this fails.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, arQuestions) != 0) {
    ::close(arMessages[0]);
    ::close(arMessages[1]);
    rsError = std::string("der Prozess für das Plug-in lässt sich nicht anlegen: ") +
              std::strerror(errno);
    return nullptr;
  }
  oWorker->m_iSocket = arMessages[0];
  oWorker->m_iQuestions = arQuestions[0];
  // The host closes its copies of the child's ends after the spawn: while it held one, the
  // worker's death would not show as an end of the stream.
  const int iChildMessages = Lifted(arMessages[1]);
  // Copied, not lifted, as the host still needs its own descriptor to grow the file.
  const int iChildMemory = fcntl(oWorker->m_oMemory.Fd(), F_DUPFD_CLOEXEC, 10);
  const int iChildQuestions = Lifted(arQuestions[1]);

  posix_spawn_file_actions_t oActions;
  posix_spawn_file_actions_init(&oActions);
  // dup2 leaves close-on-exec off on the new number, so 3, 4 and 5 survive the exec.
  posix_spawn_file_actions_adddup2(&oActions, iChildMessages, WorkerMessageFd);
  posix_spawn_file_actions_adddup2(&oActions, iChildMemory, WorkerMemoryFd);
  posix_spawn_file_actions_adddup2(&oActions, iChildQuestions, WorkerQuestionFd);
  // What a plug-in prints must stay out of the runner's standard output.
  posix_spawn_file_actions_adddup2(&oActions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&oActions, WorkerQuestionFd + 1);
  posix_spawnattr_t oAttributes;
  posix_spawnattr_init(&oAttributes);
  sigset_t oNone;
  sigemptyset(&oNone);
  sigset_t oAll;
  sigfillset(&oAll);
  // Blocked and ignored signals pass through exec; this way the worker does not inherit those of
  // the calling thread.
  posix_spawnattr_setsigmask(&oAttributes, &oNone);
  posix_spawnattr_setsigdefault(&oAttributes, &oAll);
  posix_spawnattr_setflags(&oAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string sParent = std::to_string(getpid());
  const char* arArgs[] = {sProgram.c_str(), lScript ? "--script" : "--plugin", sFile.c_str(),
                          sParent.c_str(), nullptr};
  pid_t iPid = -1;
  const int iSpawned = posix_spawn(&iPid, sProgram.c_str(), &oActions, &oAttributes,
                                   const_cast<char* const*>(arArgs), environ);
  posix_spawn_file_actions_destroy(&oActions);
  posix_spawnattr_destroy(&oAttributes);
  ::close(iChildMessages);
  ::close(iChildMemory);
  ::close(iChildQuestions);
  if (iSpawned != 0) {
    // posix_spawn returns its error number, so errno is not consulted here.
    rsError = "pixeltrace-worker lässt sich nicht starten: " + std::string(std::strerror(iSpawned));
    return nullptr;
  }
  oWorker->m_iPid = iPid;

  TMessageHead oHead{};
  std::string sEnd;
  // A closed socket counts as readable too, so a crash while loading ends this wait early and is
  // told apart from a hang below.
  if (!WaitReadable(oWorker->m_iSocket, static_cast<int>(oDescribeTimeout.count()))) {
    oWorker->Kill();
    rsError = "hängt beim Laden (nach " + SecondsText(oDescribeTimeout) + " abgebrochen)";
    return nullptr;
  }
  if (!ReadMessage(oWorker->m_iSocket, oHead, rDescribed) ||
      oHead.iType != static_cast<std::uint32_t>(TMessage::Described)) {
    // Its end comes with the closed channel, or at once after it.
    for (int i = 0; i < 200 && !oWorker->HasEnded(sEnd); ++i) {
      // At most 200 * 5 ms = 1 s in all.
      usleep(5000);
    }
    if (sEnd.empty()) {
      oWorker->Kill();
      sEnd = "antwortet nicht wie erwartet";
    }
    rsError = "das Plug-in " + sEnd + ", während es geladen wurde";
    return nullptr;
  }
  // Described was read without Receive, so it is counted here; otherwise HasMessage would go on
  // reporting it as unread.
  ++oWorker->m_iMessagesSeen;
  return oWorker;
}

TWorkerProcess::~TWorkerProcess() {
  if (m_iSocket >= 0) {
    ::close(m_iSocket);
  }
  if (m_iQuestions >= 0) {
    ::close(m_iQuestions);
  }
  Kill();
}

bool TWorkerProcess::Send(TMessage enType, const TWireWriter& oRecord) {
  if (m_iPid <= 0) {
    return false;
  }
  return AnnouncedWrite(m_iSocket, enType, oRecord, Control().iRequestsSent);
}

// The signed difference survives the counter's wrap: sent 0 and seen 4294967295 give 1, a message;
// sent 4 and seen 5 give -1, none.
bool TWorkerProcess::HasMessage() const {
  // The count may lag behind a message already read: only a count ahead means one more.
  return m_iPid > 0 &&
         static_cast<std::int32_t>(m_oMemory.Control().iMessagesSent.load() - m_iMessagesSeen) > 0;
}

bool TWorkerProcess::Receive(TMessageHead& rHead, std::vector<char>& rRecord) {
  ++m_iMessagesSeen;
  return m_iPid > 0 && ReadMessage(m_iSocket, rHead, rRecord);
}

// Uses only the question socket, so the message counter stays untouched and a run can go on
// meanwhile.
bool TWorkerProcess::Ask(const TWireWriter& oQuestion, std::vector<char>& rAnswer,
                         std::chrono::milliseconds oTimeout) {
  TMessageHead oHead{};
  if (m_iPid <= 0 || !WriteMessage(m_iQuestions, TMessage::ActivityText, oQuestion) ||
      !WaitReadable(m_iQuestions, static_cast<int>(oTimeout.count()))) {
    return false;
  }
  return ReadMessage(m_iQuestions, oHead, rAnswer);
}

bool TWorkerProcess::HasEnded(std::string& rsWhy) {
  if (m_iPid <= 0) {
    rsWhy = m_sEnd;
    return true;
  }
  int iStatus = 0;
  // With WNOHANG this returns 0 at once while the process runs. Clearing m_iPid after the reaping
  // keeps Kill from signalling a number the system may have given to another process.
  if (waitpid(m_iPid, &iStatus, WNOHANG) != m_iPid) {
    return false;
  }
  m_iPid = -1;
  m_sEnd = EndText(iStatus);
  rsWhy = m_sEnd;
  return true;
}

void TWorkerProcess::Kill() {
  if (m_iPid > 0) {
    ::kill(m_iPid, SIGKILL);
    int iStatus = 0;
    // A signal handled by the host can interrupt the wait; without the retry the worker could stay
    // a zombie.
    while (waitpid(m_iPid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    m_iPid = -1;
    m_sEnd = "wurde beendet";
  }
}
