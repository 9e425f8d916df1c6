#include "record/RecordFile.h"

ReplaceResult SaveRecordFile(const PortRecord& record, const QByteArray& name) {
    return ReplaceFile(name,
                       QByteArray::fromRawData(record.vcd.data(), qsizetype(record.vcd.size())));
}
