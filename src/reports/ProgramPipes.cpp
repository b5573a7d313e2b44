/*
 * Builds the program's registry by wrapping each of the three data sets in its own DataSetCursor
 * under its pipe name; the registry shares ownership of the cursors.
 */
#include "reports/ProgramPipes.h"

#include "reports/DataSetCursor.h"

namespace rtb {

PipeRegistry programPipes(DataSet& cdsEmp, DataSet& cdsHours, DataSet& cdsTemp) {
    PipeRegistry pipes;
    pipes.bind(QString::fromLatin1(Pipes::frxDBDataset1), std::make_shared<DataSetCursor>(cdsEmp));
    pipes.bind(QString::fromLatin1(Pipes::frxDBDataset2),
               std::make_shared<DataSetCursor>(cdsHours));
    pipes.bind(QString::fromLatin1(Pipes::frxDBDataset3), std::make_shared<DataSetCursor>(cdsTemp));
    return pipes;
}

} // namespace rtb
