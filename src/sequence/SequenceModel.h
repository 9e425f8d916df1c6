#pragma once

#include <QAbstractListModel>
#include <QByteArray>

#include "sequence/ByteSequence.h"

// The list's view of the sequence, straight from the buffer, so the two
// cannot fall out of step and 100,001 items cost nothing to show. All edits
// of the sequence go through here, and each takes the sequence's lock.
class SequenceModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit SequenceModel(QObject* parent = nullptr);

    const ByteSequence& Bytes() const { return bytes_; }
    // For the one cascade of edits that must look like none to a step.
    [[nodiscard]] ByteSequence::Held Hold() const { return bytes_.Hold(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append(uint8_t value);
    // As many of `values` as there is room for; gives how many were taken.
    int32_t AppendAll(const QByteArray& values);
    void Set(int32_t index, uint8_t value);
    void RemoveAt(int32_t index);
    void Clear();

private:
    ByteSequence bytes_;
};
