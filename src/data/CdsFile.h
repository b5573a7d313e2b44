#pragma once

#include <QString>
#include <vector>

namespace rtb {

class DataSet;

// Table files: one SQLite database per data set holding the tables `dataset`, `fields` and
// `rows`. Reading checks what it reads; writing several files happens in one transaction, so a
// crash or a full disk leaves every file with its old content or every file with its new one.
namespace CdsFile {

// Replaces the rows of `dataSet` with those of the file and opens it. Throws DataError
// "Cannot open file "<path>". <reason>" and leaves the data set closed when the file cannot be
// read or is not a table of this data set.
void load(DataSet& dataSet, const QString& path);

struct Target {
    const DataSet* dataSet;
    QString path;
};

// Writes each data set's current rows to its file, all in one transaction. Throws DataError
// "Cannot create file "<path>". <reason>" naming the file that failed; then no file changed.
void saveAll(const std::vector<Target>& targets);
inline void save(const DataSet& dataSet, const QString& path) {
    saveAll({{&dataSet, path}});
}

} // namespace CdsFile
} // namespace rtb
