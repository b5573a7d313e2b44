#pragma once

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

// Everything under a folder as it is now: each file's and folder's path, time of last change,
// size and contents. Two snapshots are equal only when nothing below was created, removed or
// written.
inline QMap<QString, QString> folderSnapshot(const QString& root) {
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString state = info.lastModified().toString(Qt::ISODateWithMs);
        if (info.isFile()) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            state += QStringLiteral(" %1 %2")
                         .arg(info.size())
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                 .toHex()));
        }
        entries.insert(QDir(root).relativeFilePath(info.filePath()), state);
    }
    return entries;
}
