#pragma once

#include <QString>

// The PIN digest: MD5 (RFC 1321) as 32 lowercase hexadecimal characters, fed with each 16-bit
// character code shifted to its byte position within a 32-bit word and OR-ed in. For texts whose
// characters are all below 256 this is the usual MD5 of one byte per character; a code above 255
// spills its high byte into the next byte, and at every fourth position the high byte is lost.
// Stored digests were made this way, so it must not be "corrected".
QString MD5Hesapla(const QString& text);
