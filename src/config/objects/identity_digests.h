// Fingerprints of the parts of a network. Each covers the part itself, not what it contains.
#pragma once

#include "config/objects/sha256.h"
#include "ethernet/networks/network_model.h"

Sha256Digest identityDigest(const KNetwork& network);
Sha256Digest identityDigest(const KNetSegmentConfig& segment);
Sha256Digest identityDigest(const KNetVirtualPort& port);
Sha256Digest identityDigest(const KNetMeasurementPoint& port);
