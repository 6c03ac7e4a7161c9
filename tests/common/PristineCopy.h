// A source folder (the sample client, say) copied once per test program into a temporary folder of its own,
// and each case's folder laid out from that pristine copy: its folders made anew, a hard link for each file
// instead of a copy of its bytes. Copying the sample client for every case cost about four times as much
// CPU as linking it, most of it in the kernel, and removing the copy nearly twice as much as removing the
// links.
//
// A link shares the file with the pristine copy and with every other case's folder. Writing a file anew
// (a new file renamed over it, as the shell's saves do, or one made after removing it: TempFolder::Write)
// replaces only the case's link. Opening a linked file for writing (std::ofstream, fopen with "w" or "a",
// std::filesystem::copy with overwrite_existing) writes the one file they all share: files a case writes so
// are named when laid out and get copies of their own. Any other file written so is found by
// TakeWrittenThrough (the pristine copy's files keep the size and the time stamp they were given), which
// names it and makes the pristine copy anew for the cases after, so that no case sees another's writes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace testcopy {

class PristineCopy {
public:
    // The pristine copy of `source` for this program, made at its first use.
    static PristineCopy& Of(const std::string& source) {
        static std::map<std::string, std::unique_ptr<PristineCopy>> copies;
        std::unique_ptr<PristineCopy>& copy = copies[source];
        if (!copy) copy.reset(new PristineCopy(source));
        return *copy;
    }

    PristineCopy(const PristineCopy&) = delete;
    PristineCopy& operator=(const PristineCopy&) = delete;
    ~PristineCopy() {
        // A child process that leaves through exit() leaves the parent's copy alone.
        std::error_code ec;
        if (!root_.empty() && ::getpid() == owner_) std::filesystem::remove_all(root_, ec);
    }

    const std::string& Source() const { return source_; }

    // Lays out `dest` (made when missing; a file already there is replaced) from the copy: links to its
    // files, and copies of their own for the files named in `writtenInPlace` (paths relative to the source,
    // with '/'). False with the reason in *error when the copy or the folder cannot be made.
    bool LayOut(const std::string& dest, const std::set<std::string>& writtenInPlace = {},
                std::string* error = nullptr) {
        if (!ready_ && !Make(error)) return false;
        std::error_code ec;
        std::filesystem::create_directories(dest, ec);
        if (ec) return Fail(error, "cannot make " + dest + ": " + ec.message());
        for (const std::string& folder : folders_) {
            const std::string path = dest + "/" + folder;
            if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
                return Fail(error, "cannot make " + path + ": " + std::strerror(errno));
        }
        for (const File& file : files_) {
            const std::string to = dest + "/" + file.relative;
            if (!writtenInPlace.count(file.relative)) {
                if (::link(file.path.c_str(), to.c_str()) == 0) continue;
                if (errno == EEXIST && ::unlink(to.c_str()) == 0 && ::link(file.path.c_str(), to.c_str()) == 0)
                    continue;
            }
            // Written in place, or on another file system (or past the link count): a copy of its own, never
            // written into a file already there (it may be a link).
            ::unlink(to.c_str());
            std::filesystem::copy_file(file.path, to, ec);
            if (ec) return Fail(error, "cannot copy " + file.path + " to " + to + ": " + ec.message());
        }
        return true;
    }

    // The files (relative to the source) that were written through a link since the copy was made or last
    // checked; when there are any, the copy is made anew before it is laid out again.
    std::vector<std::string> TakeWrittenThrough() {
        std::vector<std::string> changed;
        if (!ready_) return changed;
        for (const File& file : files_) {
            struct stat st;
            if (::stat(file.path.c_str(), &st) != 0 || st.st_size != file.size || st.st_mtim.tv_sec != kStamp ||
                st.st_mtim.tv_nsec != 0)
                changed.push_back(file.relative);
        }
        if (!changed.empty()) ready_ = false;
        return changed;
    }

    // The files, quoted and parted by commas, for a message.
    static std::string Names(const std::vector<std::string>& files) {
        std::string names;
        for (const std::string& file : files) names += (names.empty() ? "\"" : ", \"") + file + "\"";
        return names;
    }

    // The copy's own path of a file (relative to the source), for tests of the copy.
    std::string PristinePath(const std::string& relative) const { return root_ + "/copy/" + relative; }

private:
    struct File {
        std::string relative; // to the source, with '/'
        std::string path;     // in the pristine copy
        off_t size;
    };

    // The time stamp every file of the copy gets: any write through a link moves it.
    static constexpr std::time_t kStamp = 946684800; // 2000-01-01 00:00:00 UTC

    explicit PristineCopy(std::string source) : source_(std::move(source)), owner_(::getpid()) {
        while (source_.size() > 1 && source_.back() == '/') source_.pop_back();
    }

    static bool Fail(std::string* error, const std::string& why) {
        if (error) *error = why;
        return false;
    }

    // Copies a file and gives the copy the time stamp kStamp; its size in *size.
    static bool CopyStamped(const std::string& from, const std::string& to, off_t* size) {
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return false;
        struct stat st;
        const int out = ::fstat(in, &st) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
        bool ok = out >= 0;
        for (off_t left = st.st_size; ok && left > 0;) {
            ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(left), 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                // Across file systems the kernel may not copy: read and write.
                char buffer[65536];
                n = ::read(in, buffer, sizeof buffer);
                if (n > 0 && ::write(out, buffer, std::size_t(n)) != n) n = -1;
            }
            if (n <= 0) ok = false;
            left -= n;
        }
        const struct timespec stamps[2] = {{kStamp, 0}, {kStamp, 0}};
        if (ok) ok = ::futimens(out, stamps) == 0;
        const int saved = errno;
        if (out >= 0) ::close(out);
        ::close(in);
        errno = saved;
        if (ok) *size = st.st_size;
        return ok;
    }

    bool Make(std::string* error) {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (root_.empty()) {
            std::string pattern = (fs::temp_directory_path(ec) / "zorpristineXXXXXX").string();
            if (ec || !::mkdtemp(&pattern[0])) return Fail(error, "cannot make a folder for the copy of " + source_);
            root_ = pattern;
        }
        const std::string copy = root_ + "/copy";
        fs::remove_all(copy, ec);
        files_.clear();
        folders_.clear();
        if (::mkdir(copy.c_str(), 0755) != 0) return Fail(error, "cannot make " + copy + ": " + std::strerror(errno));
        // One walk: each folder made, each file copied and stamped through its open descriptors.
        for (auto it = fs::recursive_directory_iterator(source_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string relative = it->path().string().substr(source_.size() + 1);
            const std::string path = copy + "/" + relative;
            if (it->is_directory(ec)) {
                if (::mkdir(path.c_str(), 0755) != 0)
                    return Fail(error, "cannot make " + path + ": " + std::strerror(errno));
                folders_.push_back(relative);
                continue;
            }
            off_t size = 0;
            if (!CopyStamped(it->path().string(), path, &size))
                return Fail(error, "cannot copy " + relative + " of " + source_ + ": " + std::strerror(errno));
            files_.push_back({relative, path, size});
        }
        if (ec) return Fail(error, "cannot list " + source_ + ": " + ec.message());
        ready_ = true;
        return true;
    }

    std::string source_;
    pid_t owner_;
    std::string root_;                 // the temporary folder holding the copy
    std::vector<std::string> folders_; // relative to the source, parents before children
    std::vector<File> files_;
    bool ready_ = false;
};

} // namespace testcopy
