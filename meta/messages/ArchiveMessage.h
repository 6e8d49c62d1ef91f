#pragma once
// Published by the archive kit after every change of a meta currency, a change of 0 included.

namespace Brivo {

class ArchiveMessage {
public:
    struct CoinValueChanged {};
    struct DiamondValueChanged {};
    struct PieceValueChange {};
};

}  // namespace Brivo
