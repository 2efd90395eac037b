/*
 * Turns dragged rows into bytes and back with QDataStream: a header of check values, source tag
 * and row count, then per row a kind byte and two length-prefixed lists of texts. Decoding checks
 * the stream status after every read, bounds each count and refuses trailing bytes.
 */
#include "platform/widgets/tree_list_drag.h"

#include <QDataStream>
#include <QIODevice>

namespace valmor {

namespace {

constexpr quint32 kMagic = 0x564C5452;  // "VLTR"
constexpr quint32 kVersion = 1;
// Bounds that no real drag comes near; larger counts mean damaged bytes.
constexpr quint32 kMaxRows = 10'000'000;
constexpr quint32 kMaxColumns = 256;

// The count comes first so that ReadTexts knows how many length-prefixed byte arrays follow.
void WriteTexts(QDataStream& out, const std::vector<std::string>& texts) {
  out << static_cast<quint32>(texts.size());
  for (const std::string& text : texts) {
    out << QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  }
}

bool ReadTexts(QDataStream& in, std::vector<std::string>& texts) {
  quint32 count = 0;
  in >> count;
  // The count is bounded before reserve so that a damaged count cannot ask for a huge allocation.
  if (in.status() != QDataStream::Ok || count > kMaxColumns) return false;
  texts.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    QByteArray text;
    in >> text;
    if (in.status() != QDataStream::Ok) return false;
    texts.emplace_back(text.constData(), static_cast<size_t>(text.size()));
  }
  return true;
}

}  // namespace

TDraggedRow DraggedRowOf(const TTreeNode& node) {
  return {node.Kind(), node.Values(), node.HiddenValues()};
}

QByteArray EncodeDraggedRows(const TDraggedRows& rows) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Both sides pin the same stream version, so the byte layout does not depend on the Qt build
  // each running copy uses.
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kVersion << static_cast<qint32>(rows.sourceTag)
      << static_cast<quint32>(rows.rows.size());
  for (const TDraggedRow& row : rows.rows) {
    out << static_cast<quint8>(row.kind);
    WriteTexts(out, row.values);
    WriteTexts(out, row.hidden);
  }
  return bytes;
}

std::optional<TDraggedRows> DecodeDraggedRows(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, version = 0, count = 0;
  qint32 tag = 0;
  in >> magic >> version >> tag >> count;
  // The row count is only bounded here; rows are appended one by one, so a large false count fails
  // at the first short read instead of allocating.
  if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion ||
      count > kMaxRows) {
    return std::nullopt;
  }
  TDraggedRows rows;
  rows.sourceTag = tag;
  for (quint32 i = 0; i < count; ++i) {
    TDraggedRow row;
    quint8 kind = 0;
    in >> kind;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    row.kind = static_cast<char>(kind);
    if (!ReadTexts(in, row.values) || !ReadTexts(in, row.hidden)) return std::nullopt;
    rows.rows.push_back(std::move(row));
  }
  // Bytes left over mean the data is not exactly one set of rows, so the whole drop is refused.
  if (!in.atEnd()) return std::nullopt;
  return rows;
}

}  // namespace valmor
