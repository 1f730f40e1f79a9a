// How fast any program can make many small files in a folder: FILES files of
// 1,500 bytes made by PROCESSES processes at once, each file written whole
// before it has its name, and the time until the last process has them on
// the disk. With "spread" each process has a folder of its own; else all
// share one, as a batch into one output folder does.
//
//   bench_folder FOLDER PROCESSES FILES link|unlocked|create|rename [spread] [nosync]
//
// link:   four files without a name (O_TMPFILE) written, then linked to their
//         names under a lock on the folder (as a batch names a row's four
//         pictures)
// unlocked: the same without the lock
// create: the name made at once (O_CREAT | O_EXCL), then written
// rename: written under a hidden name, then renamed
// Each process ends with one syncfs, unless nosync. Prints the seconds.

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSetSize = 4;

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        size -= std::size_t(done);
    }
    return true;
}

// A file without a name, written in full; -1 on a failure.
int unnamedFile(int folder, const std::array<char, 1500>& bytes)
{
    const int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 && !writeAll(fd, bytes.data(), bytes.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool linkFile(int fd, int folder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Makes one file by create or rename; false on a failure.
bool makeFile(int folder, const std::string& name, std::string_view method, const std::array<char, 1500>& bytes)
{
    if (method == "create") {
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const bool written = writeAll(fd, bytes.data(), bytes.size());
        return ::close(fd) == 0 && written;
    }
    const std::string hidden = "." + name + ".tmp";
    const int fd = openat(folder, hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes.data(), bytes.size());
    return ::close(fd) == 0 && written && renameat(folder, hidden.c_str(), folder, name.c_str()) == 0;
}

// Makes a set of four by link: each written without a name, then all named under the folder's lock.
bool linkSet(int folder, int first, int last, const std::array<char, 1500>& bytes, bool locked)
{
    std::array<int, kSetSize> unnamed{};
    unnamed.fill(-1);
    bool made = true;
    for (int i = first; i < last && made; ++i) {
        unnamed[std::size_t(i - first)] = unnamedFile(folder, bytes);
        made = unnamed[std::size_t(i - first)] >= 0;
    }
    const int lock = locked ? openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (lock >= 0)
        flock(lock, LOCK_EX);
    for (int i = first; i < last && made; ++i)
        made = linkFile(unnamed[std::size_t(i - first)], folder, "f" + std::to_string(i) + ".png");
    if (lock >= 0)
        ::close(lock);
    for (const int fd : unnamed) {
        if (fd >= 0)
            ::close(fd);
    }
    return made;
}

int work(const std::string& path, int index, int processes, int files, std::string_view method, bool sync)
{
    const int folder = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        std::perror(path.c_str());
        return 1;
    }
    std::array<char, 1500> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919 + std::size_t(index)) & 0xff);
    // The files of a process go in sets of four, each set named under the folder's lock.
    for (int first = index * kSetSize; first < files; first += processes * kSetSize) {
        const int last = std::min(first + kSetSize, files);
        const bool link = method == "link" || method == "unlocked";
        bool made = !link || linkSet(folder, first, last, bytes, method == "link");
        for (int i = first; i < last && made && !link; ++i)
            made = makeFile(folder, "f" + std::to_string(i) + ".png", method, bytes);
        if (!made) {
            std::perror(("f" + std::to_string(first) + ".png").c_str());
            return 1;
        }
    }
    if (sync) {
        const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || syncfs(fd) != 0) {
            std::perror("syncfs");
            return 1;
        }
        ::close(fd);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FOLDER PROCESSES FILES link|unlocked|create|rename [spread] [nosync]\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int processes = std::max(1, std::atoi(argv[2]));
    const int files = std::max(1, std::atoi(argv[3]));
    const std::string_view method = argv[4];
    if (method != "link" && method != "unlocked" && method != "create" && method != "rename") {
        std::fprintf(stderr, "no method %s\n", argv[4]);
        return 2;
    }
    bool spread = false;
    bool sync = true;
    for (int i = 5; i < argc; ++i) {
        spread = spread || std::string_view(argv[i]) == "spread";
        sync = sync && std::string_view(argv[i]) != "nosync";
    }
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < processes; ++index) {
        const std::string own = spread ? folder + "/" + std::to_string(index) : folder;
        if (spread && mkdir(own.c_str(), 0777) != 0 && errno != EEXIST) {
            std::perror(own.c_str());
            return 1;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            _exit(work(own, index, processes, files, method, sync));
    }
    int failed = 0;
    for (int status = 0; wait(&status) > 0;)
        failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    return failed == 0 ? 0 : 1;
}
