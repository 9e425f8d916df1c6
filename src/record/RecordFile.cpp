#include "record/RecordFile.h"

#include "sequence/ByteFileMessages.h"
#include "util/ReplaceFile.h"

QString SaveRecordFile(const PortRecord& record, const QString& name) {
    const QByteArray bytes =
        QByteArray::fromRawData(record.vcd.data(), qsizetype(record.vcd.size()));
    return SaveMessage(ReplaceFile(name, bytes), name);
}
