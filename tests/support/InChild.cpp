/*
 * Runs a test body in a forked child and carries its failures back over a pipe. The child swaps
 * gtest's result printer for a listener that writes each failed part to the pipe. The parent reads
 * until end-of-file, reaps the child and reports the text and the wait status as its own failures.
 * A non-empty answer from Prepare stops the child before Body, with that text as the failure.
 */
#include "tests/support/InChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vd::test {
namespace {

void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write error other than an interrupt drops the rest of the text; EINTR goes round
        // again.
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) done += std::size_t(n);
    }
}

// In the child: each failure written to the pipe for the parent to report as its own.
class FailuresToPipe : public ::testing::EmptyTestEventListener {
public:
    explicit FailuresToPipe(int Fd) : FFd(Fd) {}
    void OnTestPartResult(const ::testing::TestPartResult& r) override {
        if (r.failed())
            WriteAll(FFd, std::string(r.file_name() ? r.file_name() : "?") + ":" +
                              std::to_string(r.line_number()) + ": " + r.message() + "\n");
    }

private:
    int FFd;
};

int ChildMain(int Fd, const std::function<std::string()>& Prepare, const std::function<void()>& Body) {
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    // The child prints nothing itself, so no result appears twice.
    delete listeners.Release(listeners.default_result_printer()); // the parent reports
    listeners.Append(new FailuresToPipe(Fd));
    if (const std::string refused = Prepare(); !refused.empty()) {
        WriteAll(Fd, refused + "\n");
        return 1;
    }
    try {
        Body();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception: " << e.what();
    }
    // Exit status 1 also fails the parent's status check, besides the text already sent.
    return ::testing::Test::HasFailure() ? 1 : 0;
}

} // namespace

void RunInChild(const std::function<std::string()>& Prepare, const std::function<void()>& Body) {
    int fds[2];
    // O_CLOEXEC keeps the write end out of programs the body execs; one of them could otherwise
    // hold it open past the child's exit and keep the parent's read from seeing end-of-file.
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0) << std::strerror(errno);
    // Flushed before the fork, so output still in stdio buffers is not copied into the child and
    // written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(ChildMain(fds[1], Prepare, Body));
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    // read gives 0 only once every write end is closed; -1 with EINTR retries, any other error
    // stops.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            report.append(buf, std::size_t(n));
        else if (errno != EINTR)
            break;
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (!report.empty()) ADD_FAILURE() << report;
    // 0 only for a normal exit with status 0; a signal death gives a nonzero status.
    EXPECT_EQ(status, 0) << "the child's wait status";
}

std::string GiveUpCapabilities() {
    // Version 3 takes two data structs (64 capability bits). pid 0 means this process, and all
    // zeros clear its effective, permitted and inheritable sets.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    if (::syscall(SYS_capset, &header, none) != 0)
        return std::string("capset() giving up every capability refused: ") + std::strerror(errno);
    return {};
}

} // namespace vd::test
