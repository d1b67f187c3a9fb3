#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// Linked into the test binaries whose tests open windows a player would see. Each such
// process gets an X server of its own when Xvfb is installed. Under one server shared by
// tests that run side by side, their windows open over one another in the middle of the
// screen, the window under the pointer takes the keyboard focus from the one before, and
// a game that loses the focus pauses, as it should for a player: a chase stopped halfway,
// a replay drifted from its recording. RP_SHARED_DISPLAY=1 keeps the display the binary
// was started on (to watch the windows); so does a machine without Xvfb.
namespace {

std::string findOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    }
    return "";
}

// Reads the display number the server writes once it takes connections; -1 when it does
// not within the time allowed or dies first.
int readDisplayNumber(int fd) {
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&p, 1, 20000) == 1) {
        char buf[16];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    if (text.find('\n') == std::string::npos) return -1;
    return std::atoi(text.c_str());
}

class PrivateDisplay {
public:
    PrivateDisplay() {
        const char* shared = std::getenv("RP_SHARED_DISPLAY");
        if (shared && std::string_view(shared) == "1") return;
        const std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) return;
        if (const int number = start(xvfb); number >= 0) {
            setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
            // The outer server's cookie is no key to this one, which asks for none.
            unsetenv("XAUTHORITY");
            return;
        }
        std::fprintf(stderr, "could not start an X server of this test's own (%s); using DISPLAY=%s\n",
                     xvfb.c_str(), std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    }
    ~PrivateDisplay() { stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    // Starts a server on the first free display and waits until it takes connections:
    // its number, or -1.
    int start(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        const pid_t parent = getpid();
        const std::string fd = std::to_string(fds[1]);
        server_ = fork();
        if (server_ == 0) {
            // The server goes when the test process does, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, STDERR_FILENO);
            // -noreset: SDL looks at the display once and lets go before it opens its
            // window; a server that resets as its last client leaves turns that away.
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const int number = server_ > 0 ? readDisplayNumber(fds[0]) : -1;
        close(fds[0]);
        if (number < 0) stop();
        return number;
    }
    void stop() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }

    pid_t server_ = -1;
};

const PrivateDisplay display;

}  // namespace
