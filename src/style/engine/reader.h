#pragma once
// The reading of a style file, shared by the parser (style/engine/parser.cpp)
// and the checks of the whole file (style/engine/reader_checks.cpp).

#include "style/engine/parser.h"
#include "style/engine/refusal.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace she {

// One reading of a file. Strict, it throws at the first fault; noting, it
// notes each fault where it was found and goes on without the faulty part.
class Reader {
public:
    explicit Reader(bool noting) : noting_(noting) {}

    Reading read(QByteArrayView bytes);

private:
    template <typename Work> void attempt(int line, const QString& raw, qsizetype from, Work work);
    void note(const Refusal& refusal, int line, const QString& raw, qsizetype from);
    void warn(int line, qsizetype column, const QString& message);
    void endImage();
    void readSection(int line, const QString& raw, const QString& trimmed);
    void readKey(int line, const QString& raw, const QString& trimmed);
    void checkReferences();
    void checkKeysTakeEffect();

    bool noting_;
    Reading out_;
    Section ignored_;
    Section* current_ = nullptr; // null: before the first section
    std::optional<SectionName> currentName_;
    QString imageName_; // set while in an image section
    int imageLine_ = 0;
    QByteArray imageText_;
    bool skippingImage_ = false; // the image is already found faulty
    std::vector<std::pair<KeyPlace, QString>> imageUses_;
    QStringList faultyImages_;
    qint64 pixelsLeft_ = kMaxTotalPixels;
};

} // namespace she
