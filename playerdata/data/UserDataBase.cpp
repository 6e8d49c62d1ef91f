/*
 * Holds the player's saved values in fixed arrays, one per number family plus the statistic
 * totals, and turns them into a save blob and back. Writes to the numeric slots pass through the
 * limits asset when there is one. Generation numbers tie the parts together: generationCount
 * stands for the state in memory, generationCountLoaded for the newest state known to be stored,
 * and generationSaving_ for a save under way. NeedsSave compares them, SaveFinished settles them
 * after a save, and LoadSave uses them to refuse stale data.
 */
#include "playerdata/data/UserDataBase.h"

#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/tools/Tools.h"
#include "playerdata/codec/ByteArray.h"
#include "playerdata/codec/ByteData.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/SaveValueLimitsAsset.h"
#include "playerdata/db/AccountData.h"
#include "playerdata/db/DatabaseBase.h"
#include "playerdata/db/SaveDataJobs.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Varnel::UserDataHandling {
namespace {
// Adds in unsigned arithmetic, where overflow wraps instead of being undefined: 2147483647 plus 1
// gives -2147483648.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
template <class E>
int Index(E e) {
    return static_cast<int>(e);
}
}  // namespace

UserDataBase::UserDataBase() = default;
UserDataBase::~UserDataBase() = default;

// May be null, in which case the setters store values as given.
const SaveValueLimitsAsset* UserDataBase::Limits() const {
    return PlayerDataHost::Get().SaveValueLimits();
}

// Slot 0 is not a usable value, so it is refused like an index past the end; the answer is then 0,
// which a caller can't tell from a stored 0.
std::int32_t UserDataBase::getInt(IntValues iv) const {
    const int i = Index(iv);
    if (i < 1 || i > kInts - 1) {
        Log::WriteError("int value oob " + std::to_string(i));
        return 0;
    }
    return intValues[static_cast<std::size_t>(i)];
}

void UserDataBase::setInt(IntValues iv, std::int32_t val) {
    const int i = Index(iv);
    if (i < 1 || i > kInts - 1) {
        Log::WriteError("int value oob " + std::to_string(i));
        return;
    }
    const SaveValueLimitsAsset* limits = Limits();
    // The limits may replace the value, so reading the slot back can give something other than
    // val.
    intValues[static_cast<std::size_t>(i)] = limits ? limits->checkInt(i, val) : val;
    Changed();
}

// Returns what was stored, not the plain sum. With the default limits, a balance of 30 changed by
// -50 gives -20, which is clamped, so both the slot and the result are 0.
std::int32_t UserDataBase::modifyInt(IntValues iv, std::int32_t change) {
    const int i = Index(iv);
    if (i < 1 || i > kInts - 1) {
        Log::WriteError("int value oob " + std::to_string(i));
        return 0;
    }
    // The sum wraps before the limits see it, so they judge the wrapped number.
    const std::int32_t sum = WrapAdd(intValues[static_cast<std::size_t>(i)], change);
    const SaveValueLimitsAsset* limits = Limits();
    const std::int32_t stored = limits ? limits->checkInt(i, sum) : sum;
    intValues[static_cast<std::size_t>(i)] = stored;
    Changed();
    return stored;
}

std::int64_t UserDataBase::getLong(LongValues lv) const {
    const int i = Index(lv);
    if (i < 1 || i > kLongs - 1) {
        Log::WriteError("long value oob " + std::to_string(i));
        return 0;
    }
    return longValues[static_cast<std::size_t>(i)];
}

// A refused index leaves both the slots and the change tracking untouched.
void UserDataBase::setLong(LongValues lv, std::int64_t val) {
    const int i = Index(lv);
    if (i < 1 || i > kLongs - 1) {
        Log::WriteError("long value oob " + std::to_string(i));
        return;
    }
    const SaveValueLimitsAsset* limits = Limits();
    longValues[static_cast<std::size_t>(i)] = limits ? limits->checkLong(i, val) : val;
    Changed();
}

std::int64_t UserDataBase::modifyLong(LongValues lv, std::int64_t change) {
    const int i = Index(lv);
    if (i < 1 || i > kLongs - 1) {
        Log::WriteError("long value oob " + std::to_string(i));
        return 0;
    }
    // Same steps as modifyInt, with wrapping at 64 bits.
    const std::int64_t sum = WrapAdd(longValues[static_cast<std::size_t>(i)], change);
    const SaveValueLimitsAsset* limits = Limits();
    const std::int64_t stored = limits ? limits->checkLong(i, sum) : sum;
    longValues[static_cast<std::size_t>(i)] = stored;
    Changed();
    return stored;
}

float UserDataBase::getFloat(FloatValues fv) const {
    const int i = Index(fv);
    if (i < 1 || i > kFloats - 1) {
        Log::WriteError("float value oob " + std::to_string(i));
        return 0;
    }
    return floatValues[static_cast<std::size_t>(i)];
}

void UserDataBase::setFloat(FloatValues fv, float val) {
    const int i = Index(fv);
    if (i < 1 || i > kFloats - 1) {
        Log::WriteError("float value oob " + std::to_string(i));
        return;
    }
    const SaveValueLimitsAsset* limits = Limits();
    // NaN fails any range test in the limits, so the slot's action decides what is stored for it.
    floatValues[static_cast<std::size_t>(i)] = limits ? limits->checkFloat(i, val) : val;
    Changed();
}

float UserDataBase::modifyFloat(FloatValues fv, float change) {
    const int i = Index(fv);
    if (i < 1 || i > kFloats - 1) {
        Log::WriteError("float value oob " + std::to_string(i));
        return 0;
    }
    // Floating-point addition needs no wrapping helper: an overflow becomes infinity, which the
    // limits then judge.
    const float sum = floatValues[static_cast<std::size_t>(i)] + change;
    const SaveValueLimitsAsset* limits = Limits();
    const float stored = limits ? limits->checkFloat(i, sum) : sum;
    floatValues[static_cast<std::size_t>(i)] = stored;
    Changed();
    return stored;
}

double UserDataBase::getDouble(DoubleValues dv) const {
    const int i = Index(dv);
    if (i < 1 || i > kDoubles - 1) {
        Log::WriteError("double value oob " + std::to_string(i));
        return 0;
    }
    return doubleValues[static_cast<std::size_t>(i)];
}

// Follows the pattern of the other setters: check the index, apply the limits, store, then mark
// the change.
void UserDataBase::setDouble(DoubleValues dv, double val) {
    const int i = Index(dv);
    if (i < 1 || i > kDoubles - 1) {
        Log::WriteError("double value oob " + std::to_string(i));
        return;
    }
    const SaveValueLimitsAsset* limits = Limits();
    doubleValues[static_cast<std::size_t>(i)] = limits ? limits->checkDouble(i, val) : val;
    Changed();
}

double UserDataBase::modifyDouble(DoubleValues dv, double change) {
    const int i = Index(dv);
    if (i < 1 || i > kDoubles - 1) {
        Log::WriteError("double value oob " + std::to_string(i));
        return 0;
    }
    const double sum = doubleValues[static_cast<std::size_t>(i)] + change;
    // The limits are applied to the sum and not to the change, so a large change is fine as long
    // as the result is in range.
    const SaveValueLimitsAsset* limits = Limits();
    const double stored = limits ? limits->checkDouble(i, sum) : sum;
    doubleValues[static_cast<std::size_t>(i)] = stored;
    Changed();
    return stored;
}

// Flags are packed 32 to an integer slot, starting at slot 2. Flag 70 lies in slot 70 / 32 + 2 = 4
// at bit 70 % 32 = 6. The same formula is used in setIntFlag and the two must stay equal, or flags
// would be read from the wrong place.
bool UserDataBase::getIntFlag(IntValueFlag f) const {
    const int flag = Index(f);
    if (flag < 1 || flag > Index(IntValueFlag::LAST)) {
        Log::WriteError("getIntFlag flag oob " + std::to_string(flag) + " " + ToString(f));
        return false;
    }
    const int slot = flag / 32 + 2;
    // Catches a flag enum that has outgrown the integer slots.
    if (slot > kInts - 1) {
        Log::WriteError("getIntFlag index oob " + std::to_string(slot));
        return false;
    }
    // Shifted as unsigned so that bit 31 is handled like the others and not as a sign.
    return (static_cast<std::uint32_t>(intValues[static_cast<std::size_t>(slot)]) >> (flag % 32)) & 1u;
}

void UserDataBase::setIntFlag(IntValueFlag f, bool set) {
    const int flag = Index(f);
    if (flag < 1 || flag > Index(IntValueFlag::LAST)) {
        Log::WriteError("setIntFlag flag oob " + std::to_string(flag) + " " + ToString(f));
        return;
    }
    const int slot = flag / 32 + 2;
    if (slot > kInts - 1) {
        Log::WriteError("setIntFlag index oob " + std::to_string(slot));
        return;
    }
    // The slot is changed directly, without the limits, because its number is only a container for
    // bits and a clamp would alter unrelated flags.
    auto bits = static_cast<std::uint32_t>(intValues[static_cast<std::size_t>(slot)]);
    const std::uint32_t mask = 1u << (flag % 32);
    // Touches one bit and keeps the other 31 flags of the slot.
    bits = set ? (bits | mask) : (bits & ~mask);
    intValues[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(bits);
    Changed();
}

// Totals are 64-bit, while the run's counters they are built from are 32-bit.
std::int64_t UserDataBase::getStat(RUNTIMESTAT s) const {
    const int i = Index(s);
    if (i < 1 || i > kStats - 1) {
        Log::WriteError("getStat value oob " + std::to_string(i) + " " + Brivo::Enums::ToString(s));
        return 0;
    }
    return statValues[static_cast<std::size_t>(i)];
}

void UserDataBase::setStat(RUNTIMESTAT s, std::int64_t value) {
    const int i = Index(s);
    if (i < 1 || i > kStats - 1) {
        Log::WriteError("getStat value oob " + std::to_string(i) + " " + Brivo::Enums::ToString(s));
        return;
    }
    // Totals have no entry in the limits tables and are stored as given.
    statValues[static_cast<std::size_t>(i)] = value;
    ++generationCount;
}

// Folds a run into the totals, with multiplier 1 to add and -1 to take the same counters out
// again. Adding and then subtracting unchanged counters restores the earlier totals.
void UserDataBase::AddStats(const RuntimeStatisticsBase& runtimeStats, std::int32_t multiplier) {
    for (int s = 1; s <= kStats - 1; ++s) {
        const std::int32_t value = runtimeStats.GetValue(static_cast<RUNTIMESTAT>(s));
        // Multiplied as unsigned to avoid signed overflow. A counter of 120 with multiplier -1
        // gives -120, so a total of 5000 becomes 4880.
        const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(multiplier) * static_cast<std::uint32_t>(value));
        statValues[static_cast<std::size_t>(s)] = WrapAdd(statValues[static_cast<std::size_t>(s)], std::int64_t{product});
    }
    // The whole fold counts as one change.
    ++generationCount;
}

// Besides building the blob, this marks the present generation as being saved, so NeedsSave
// answers false until SaveFinished is called for it or another change arrives. It also marks the
// store as holding a state, after which LoadSave accepts only newer generations.
std::vector<std::uint8_t> UserDataBase::GenerateSaveData(std::int32_t& version) {
    version = kSaveVersion;
    std::vector<std::uint8_t> blob = GenerateSaveData_v1();
    generationSaving_ = generationCount;
    holdsStoredState_ = true;
    return blob;
}

// Writes five counts and then the values, in the order ints, floats, doubles, longs, stats.
// LoadSave_v1 reads in exactly this order, so a change here needs a new version number. Slot 0 of
// each array is written too, which keeps positions equal to slot indexes.
std::vector<std::uint8_t> UserDataBase::GenerateSaveData_v1() {
    Network::ByteArray buffer(2 * kInts + 4 * kFloats + 8 * (kDoubles + kLongs) + 3 * kStats + 20);
    Network::ByteData writer;
    writer.m_data = &buffer;
    writer.writeInt32(kInts);
    writer.writeInt32(kFloats);
    writer.writeInt32(kDoubles);
    writer.writeInt32(kLongs);
    writer.writeInt32(kStats);
    for (std::int32_t v : intValues) writer.writeVarInt32(v);
    for (float v : floatValues) writer.writeFloat(v);
    for (double v : doubleValues) writer.writeDouble(v);
    for (std::int64_t v : longValues) writer.writeVarInt64(v);
    for (std::int64_t v : statValues) writer.writeVarInt64(v);
    return buffer.ToArray();
}

std::shared_ptr<Database::UpdateSaveData> UserDataBase::SaveToDatabase(std::int32_t version, std::int32_t timestamp,
                                                                       std::optional<std::vector<std::uint8_t>> blob,
                                                                       bool executeAsync) {
    std::int32_t generation = generationCount;
    // A blob handed in is used only together with its version and timestamp; if one of the three
    // is missing, all are made anew from the present state.
    if (!blob || timestamp == 0 || version == 0) {
        blob = GenerateSaveData(version);
        generation = generationCount;
        timestamp = Tools::getSecondsSinceEpoch();
    }
    if (!Database::selectedAccount) {
        Log::WriteError("SaveToDatabase without a selected account: nothing saved");
        // Reported as unwritten so that the saving mark is removed and NeedsSave can ask for this
        // generation again.
        SaveFinished(generation, false);
        return nullptr;
    }
    auto job = Database::Job::Make<Database::UpdateSaveData>(Database::selectedAccount->accountId, version, timestamp, generation,
                                                             std::move(*blob));
    // A queued save reports back at the hand-back; a synchronous one is reported by whoever runs it.
    job->onDone = [weak = weak_from_this()](Database::Job& j) {
        // The job holds only a weak reference, so a store destroyed while the save is queued is
        // neither kept alive nor called.
        if (auto self = weak.lock())
            self->SaveFinished(static_cast<Database::UpdateSaveData&>(j).generationCount,
                               j.done() == Database::JobDoneBase::Done);
    };
    if (executeAsync) {
        if (Database::DatabaseBase* database = Database::DatabaseBase::_instance.Get()) {
            database->executeAsync(job);
        } else {
            Log::WriteError("SaveToDatabase without a database: nothing saved");
            job->setDone(Database::JobDoneBase::DatabaseNotOpen);
            // No database will run this job, so the failure is settled here; the caller still
            // receives the job with its failed state.
            SaveFinished(generation, false);
        }
    }
    return job;
}

// Settles one save. Results may arrive out of order, so the stored generation only moves forward,
// and the saving mark is removed only by the save it belongs to. If 9 is being saved when 7
// finishes, the stored generation becomes 7 and the mark stays at 9.
void UserDataBase::SaveFinished(std::int32_t generation, bool written) {
    if (written && generation > generationCountLoaded) generationCountLoaded = generation;
    if (generationSaving_ == generation) generationSaving_.reset();
}

bool UserDataBase::NeedsSave() const {
    // With generation 9 in memory, 7 stored and 9 being saved, the answer is false; one more
    // change makes it 10 and the answer true.
    return generationCount != generationCountLoaded && generationSaving_ != generationCount;
}

// Replaces the state in memory with a stored save. An unsupported version or an older generation
// returns early and changes nothing.
LoadSaveResult UserDataBase::LoadSave(std::int32_t version, std::int32_t timestamp, std::int32_t storedGeneration,
                                      const std::vector<std::uint8_t>& blob) {
    Log::WriteError("SDK:  LoadSaveVersion ");
    if (version != kSaveVersion) {
        Log::WriteError("Unsupported save data version " + std::to_string(version));
        return LoadSaveResult::UnsupportedVersion;
    }
    // A fresh store holds no save yet, so any stored generation (0 included) loads into it.
    if (holdsStoredState_ && storedGeneration <= generationCountLoaded) {
        Log::WriteError("Tried to load same or older save data " + std::to_string(storedGeneration) + " loaded " +
                        std::to_string(generationCountLoaded));
        return LoadSaveResult::OlderGeneration;
    }
    const bool decoded = LoadSave_v1(blob, timestamp);
    if (decoded) {
        // All generation numbers now agree, so a freshly loaded store does not ask to be saved.
        generationCount = storedGeneration;
        generationCountLoaded = storedGeneration;
        generationSaving_.reset();
        holdsStoredState_ = true;
    }
    // The refresh and the mission and stunt checks run even after a failed decode, working on the
    // values that were kept. They come after the generations are set, so a generation raised by
    // them counts as a new change.
    PlayerDataHost::Get().UpdateEverything();
    if (Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get()) {
        handler->loadMissions();
        handler->SafetyCheckMissionUnlocks();
        handler->SafetyCheckStuntUnlocks();
    }
    return decoded ? LoadSaveResult::Accepted : LoadSaveResult::DecodeFailed;
}

// Returns false for a negative count and for one above max, but logs only the first. The caller
// tells them apart by testing the sign itself.
bool UserDataBase::CheckInBounds(std::int32_t& count, std::int32_t max, const char* name) {
    if (count < 0) {
        Log::WriteError(std::string("negative count ") + name + " values " + std::to_string(count));
        return false;
    }
    return count <= max;
}

bool UserDataBase::LoadSave_v1(const std::vector<std::uint8_t>& blob, std::int32_t) {
    Network::ByteData reader;
    reader.SetReadData(blob);
    std::int32_t ni = reader.readInt32();
    std::int32_t nf = reader.readInt32();
    std::int32_t nd = reader.readInt32();
    std::int32_t nl = reader.readInt32();
    std::int32_t ns = reader.readInt32();
    bool negative = false;
    // Only negative counts stop the load. A count above the array size is accepted, and its extra
    // values are read and dropped below.
    negative |= !CheckInBounds(ni, kInts, "int") && ni < 0;
    negative |= !CheckInBounds(nf, kFloats, "float") && nf < 0;
    negative |= !CheckInBounds(nd, kDoubles, "double") && nd < 0;
    negative |= !CheckInBounds(nl, kLongs, "long") && nl < 0;
    negative |= !CheckInBounds(ns, kStats, "stat") && ns < 0;
    if (negative) return false;

    auto failed = [&] {
        Log::WriteError(std::string("LoadSave_v1 failed. valid ") + (reader.m_valid ? "True" : "False") + " pos " +
                        std::to_string(reader.m_pos) + " length " + std::to_string(blob.size()));
        return false;
    };
    // The counts come from the file: they may claim no more values than the remaining bytes can hold
    // (a varint takes at least one byte), so a broken header sizes nothing.
    const std::int64_t smallest = std::int64_t{ni} + 4 * std::int64_t{nf} + 8 * std::int64_t{nd} + nl + ns;
    // Counts of 10, 2, 1, 3 and 4 need at least 10 + 8 + 8 + 3 + 4 = 33 bytes, so a blob with 30
    // left is refused before any loop runs. The sum is 64-bit so that large counts cannot overflow
    // it.
    if (!reader.m_valid || smallest > reader.m_length - reader.m_pos) {
        reader.m_valid = false;
        return failed();
    }

    // Decoding works on copies, so a failure halfway leaves the store as it was. Starting from the
    // present values also means that slots beyond the file's counts keep their contents.
    auto ints = intValues;
    auto floats = floatValues;
    auto doubles = doubleValues;
    auto longs = longValues;
    auto stats = statValues;
    for (std::int32_t i = 0; i < ni; ++i) {
        const std::int32_t v = reader.readVarInt32();
        // The value is read even when there is no slot for it, since skipping the read would shift
        // everything that follows.
        if (i < kInts) ints[static_cast<std::size_t>(i)] = v;
    }
    for (std::int32_t i = 0; i < nf; ++i) {
        const float v = reader.readFloat();
        if (i < kFloats) floats[static_cast<std::size_t>(i)] = v;
    }
    for (std::int32_t i = 0; i < nd; ++i) {
        const double v = reader.readDouble();
        if (i < kDoubles) doubles[static_cast<std::size_t>(i)] = v;
    }
    for (std::int32_t i = 0; i < nl; ++i) {
        const std::int64_t v = reader.readVarInt64();
        if (i < kLongs) longs[static_cast<std::size_t>(i)] = v;
    }
    for (std::int32_t i = 0; i < ns; ++i) {
        const std::int64_t v = reader.readVarInt64();
        if (i < kStats) stats[static_cast<std::size_t>(i)] = v;
    }
    // Unread bytes at the end are a failure too: they mean that the counts and the contents do not
    // agree.
    if (!reader.m_valid || reader.m_pos != reader.m_length) return failed();
    // The five arrays are replaced only once the whole blob has proved readable. Loaded values go
    // in as stored, without passing through the limits.
    intValues = ints;
    floatValues = floats;
    doubleValues = doubles;
    longValues = longs;
    statValues = stats;
    return true;
}

}  // namespace Varnel::UserDataHandling
