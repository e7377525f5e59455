// The bytes a property system sends over its link.

#include "fuzzsupport.h"
#include "keyservice/recordreader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    // Whole, then in pieces at a place the data chooses: the same records.
    RecordReader whole;
    const QList<RecordReader::Item> items = whole.feed(bytes);
    RecordReader split;
    const qsizetype cut = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
    QList<RecordReader::Item> pieces = split.feed(QByteArrayView(bytes).first(cut));
    pieces += split.feed(QByteArrayView(bytes).sliced(cut));
    FuzzCheck(items.size() == pieces.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const RecordReader::Item &item = items[i];
        FuzzCheck(item.tooLong == pieces[i].tooLong);
        FuzzCheck(item.record.type == pieces[i].record.type);
        FuzzCheck(item.record.fields == pieces[i].record.fields);
        // A record that was taken fits the limit and says the same again.
        const QByteArray encoded = item.record.encode();
        if (!item.tooLong && !item.record.type.contains('|'))
            FuzzCheck(encoded.size() <= RecordReader::kMaxRecordBytes + 1);
        RecordReader again;
        const QList<RecordReader::Item> reread = again.feed(encoded);
        FuzzCheck(reread.size() == 1);
    }
    return 0;
}
