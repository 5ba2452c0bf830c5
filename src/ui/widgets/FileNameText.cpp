#include "ui/widgets/FileNameText.h"

#include <QByteArray>
#include <QStringDecoder>

namespace fenwave {
namespace {

// The bytes read with `decoder`, or nothing when they are not text in its encoding.
std::optional<QString> Decoded(QStringDecoder decoder, const QByteArray& bytes) {
  if (!decoder.isValid()) return std::nullopt;
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

QString FileNameText(std::string_view bytes) {
  const QByteArray raw =
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (auto text = Decoded(QStringDecoder(QStringDecoder::Utf8), raw)) return *text;
  if (auto text = Decoded(QStringDecoder("GB18030"), raw)) return *text;
  return QString::fromLatin1(raw);
}

}  // namespace fenwave
