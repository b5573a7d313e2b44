#pragma once

#include <QTemporaryDir>

// A temporary folder that stands in for the user's Documents folder during one test.
class TempHome {
public:
    TempHome();
    QString documents() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};
