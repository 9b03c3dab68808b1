#pragma once
// Runs a test on a small file system of its own, to see what a full disk does to a write.
//
//     const SmallDisk disk = runOnSmallDisk(2048);
//     if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
//     if (disk.state == SmallDisk::Done) return;      // the child's result is already reported
//     ... the test, on disk.folder, with fillDisk(disk.folder) where the disk must be full
//
// The parent runs the same test again, alone, in a child process with a private mount namespace
// (unshare) in which a tmpfs of the given size is mounted on a folder; the child's failures
// become the parent's. Where namespaces or mounting are not allowed the test is skipped.
#include <QString>

struct SmallDisk {
    enum State { Inside, Done, Unavailable };
    State state = Unavailable;
    QString folder;  // Inside: the small file system
    QString why;     // Unavailable: why
};

SmallDisk runOnSmallDisk(int kibibytes);

// Inside: the program folder (and the settings) on the small file system, set up as at a first
// start. False when it could not be set up.
bool programFolderOn(const SmallDisk& disk);

// Writes into a filler file until nothing more fits. False when the disk never filled.
bool fillDisk(const QString& folder);

// While it lives, no file of this process can grow past `bytes`: a write beyond fails (EFBIG)
// the way a full disk fails it, without mounting anything.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long long m_soft = 0;
    void (*m_handler)(int) = nullptr;
};
