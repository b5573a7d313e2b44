#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rtb::fuzz {

// One private folder per fuzzer process, in memory when the machine has /dev/shm: every input
// is written to disk, hundreds of times a second.
inline const QTemporaryDir& workDir() {
    static const QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm")
                                        : QDir::tempPath()) +
                                   QStringLiteral("/rtb-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        std::abort();
    }
    return dir;
}

inline QString workPath(const QString& name) {
    return workDir().filePath(name);
}

// Replaces the file with exactly these bytes.
inline void writeInput(const QString& path, const uint8_t* data, size_t size) {
    QFile file(path);
    const auto bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// A failed check: says what differed and stops, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const QString& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", qPrintable(what));
    std::abort();
}

} // namespace rtb::fuzz
