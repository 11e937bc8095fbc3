#pragma once
// The card sounds of the table: played once at full volume when the sound-effects switch is on.

#include <QString>

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

// Paths after the program's folder.
inline const QString kDealSound = QStringLiteral("\\..\\common\\voices\\sys010.wav");
inline const QString kRaiseSound = QStringLiteral("\\..\\common\\pk\\sys020.wav");
inline const QString kLowerSound = QStringLiteral("\\..\\common\\pk\\sys030.wav");
inline const QString kPlaySound = QStringLiteral("\\..\\common\\pk\\sys070.wav");
inline const QString kCoverSound = QStringLiteral("\\..\\common\\pk\\sys110.wav");

void PlayCardSound(core::Client& c, const QString& file);

}  // namespace tobrin::table
