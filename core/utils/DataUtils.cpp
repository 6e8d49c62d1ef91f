#include "core/utils/DataUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/utils/InvariantNumber.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Hash.h"
#include "engine/platform/Random.h"

namespace {

// Writes the magnitude's digits, most significant first; the count written.
template <class Out>
std::int32_t WriteDigits(std::uint64_t magnitude, Out&& put) {
    char digits[20];
    std::int32_t n = 0;
    do {
        digits[n++] = static_cast<char>(DataUtils::zero + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    for (std::int32_t i = n - 1; i >= 0; --i) put(digits[i]);
    return n;
}

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0ull - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Integer part, point and exactly `decimals` truncated fraction digits, into the shared buffer.
template <class F, class I>
std::string WriteFixed(std::string& buffer, F num, std::int32_t decimals) {
    std::size_t pos = 0;
    auto put = [&](char c) {
        if (pos < buffer.size()) buffer[pos++] = c;
    };
    if (num < 0) {
        put('-');
        num = -num;
    }
    constexpr F kIntLimit = static_cast<F>(std::numeric_limits<I>::max());
    const I integer = num >= kIntLimit ? std::numeric_limits<I>::max() : static_cast<I>(num);
    WriteDigits(static_cast<std::uint64_t>(integer), put);
    // Beyond 18 digits the fraction no longer fits 64 bits.
    decimals = std::min<std::int32_t>(decimals, 18);
    if (decimals > 0) {
        F fraction = num - static_cast<F>(integer);
        for (std::int32_t i = 0; i < decimals; ++i) fraction *= static_cast<F>(10);
        const auto digits = static_cast<std::uint64_t>(fraction);
        char text[20];
        std::int32_t n = 0;
        WriteDigits(digits, [&](char c) { text[n++] = c; });
        put('.');
        for (std::int32_t i = n; i < decimals; ++i) put(static_cast<char>(DataUtils::zero));
        for (std::int32_t i = 0; i < n; ++i) put(text[i]);
    }
    return std::string(buffer.data(), pos);
}

}  // namespace

std::string& DataUtils::buff() {
    static std::string buffer(kBufferLength, '\0');
    return buffer;
}

std::string DataUtils::intToString(std::int32_t num) {
    std::string& b = buff();
    std::size_t pos = 0;
    if (num < 0) b[pos++] = '-';
    WriteDigits(Magnitude(num), [&](char c) { b[pos++] = c; });
    return std::string(b.data(), pos);
}

std::string DataUtils::floatToString(float num, std::int32_t decimals) {
    return WriteFixed<float, std::int32_t>(buff(), num, decimals);
}

std::string DataUtils::doubleToString(double num, std::int32_t decimals) {
    if (num > 1e16 || !(std::fabs(num) < 9.2e18)) return RunnerText::ShortestText(num);
    return WriteFixed<double, std::int64_t>(buff(), num, decimals);
}

std::int32_t DataUtils::intToStringByteArr(std::int32_t num, std::span<std::uint8_t> arr, std::int32_t offset) {
    std::int32_t n = 0;
    auto put = [&](char c) {
        const std::size_t at = static_cast<std::size_t>(offset + n);
        if (offset >= 0 && at < arr.size()) arr[at] = static_cast<std::uint8_t>(c);
        ++n;
    };
    if (num < 0) put('-');
    WriteDigits(Magnitude(num), put);
    return n;
}

std::int32_t DataUtils::intToStringCharArr(std::int32_t num, std::span<char> arr, std::int32_t offset) {
    std::int32_t n = 0;
    auto put = [&](char c) {
        const std::size_t at = static_cast<std::size_t>(offset + n);
        if (offset >= 0 && at < arr.size()) arr[at] = c;
        ++n;
    };
    if (num < 0) put('-');
    WriteDigits(Magnitude(num), put);
    return n;
}

void DataUtils::cutDataFromArrayStart(std::span<std::uint8_t> arr, std::int32_t count, std::int32_t dataLeft) {
    if (count < 0 || dataLeft <= 0 || static_cast<std::size_t>(count) + static_cast<std::size_t>(dataLeft) > arr.size())
        return;
    for (std::int32_t i = 0; i < dataLeft; ++i) {
        arr[static_cast<std::size_t>(i)] = arr[static_cast<std::size_t>(count + i)];
        if (count + i >= dataLeft) arr[static_cast<std::size_t>(count + i)] = 0;
    }
}

bool DataUtils::arraysMatch(std::span<const std::uint8_t> arr1, std::span<const std::uint8_t> arr2) {
    return arr1.size() == arr2.size() && std::equal(arr1.begin(), arr1.end(), arr2.begin());
}

std::string DataUtils::randomString(std::int32_t len) {
    if (len <= 0) return {};
    std::string& b = buff();
    if (b.size() < static_cast<std::size_t>(len)) b.assign(static_cast<std::size_t>(len), '\0');
    randomString(std::span<char>(b.data(), b.size()), len);
    return std::string(b.data(), static_cast<std::size_t>(len));
}

void DataUtils::randomString(std::span<char> arr, std::int32_t len) {
    const std::size_t n = std::min(arr.size(), static_cast<std::size_t>(std::max(len, 0)));
    for (std::size_t i = 0; i < n; ++i)
        arr[i] = chars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chars.size())))];
}

std::string DataUtils::base64Hashed(std::string_view pass) {
    return base64Hashed(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(pass.data()), pass.size()));
}

std::string DataUtils::base64Hashed(std::span<const std::uint8_t> data) {
    const engine::Hash::Sha512Digest digest = engine::Hash::Sha512(data);
    return engine::Base64::Encode(std::span<const std::uint8_t>(digest.data(), digest.size()));
}

std::string DataUtils::base64HashedSalted(std::string_view pass, std::string& salt) {
    salt = randomString(8);
    return base64Hashed(std::string(pass) + salt);
}

DataUtils::SHA512PuzzleSolver::SHA512PuzzleSolver(std::string_view challengeB64, std::string_view prefix,
                                                  std::int32_t maxTries)
    : s(prefix), max(maxTries) {
    if (auto decoded = engine::Base64::Decode(challengeB64)) targetBytes = std::move(*decoded);
    sBytes.assign(s.begin(), s.end());
    stringArr = sBytes;
    stringArr.resize(sBytes.size() + 20);
}

bool DataUtils::SHA512PuzzleSolver::TryNext() {
    if (Exhausted()) return false;
    ++i;
    const std::int32_t n = intToStringByteArr(i, stringArr, static_cast<std::int32_t>(sBytes.size()));
    const auto digest = engine::Hash::Sha512(std::span<const std::uint8_t>(stringArr.data(), sBytes.size() + n));
    return std::equal(digest.begin(), digest.end(), targetBytes.begin(), targetBytes.end());
}

std::int32_t DataUtils::solveSHA512Puzzle(std::string_view challengeB64, std::string_view constString,
                                          std::string_view baseString, std::int32_t max) {
    SHA512PuzzleSolver solver(challengeB64, std::string(constString) + std::string(baseString), max);
    while (!solver.Exhausted())
        if (solver.TryNext()) return solver.i;
    return 0;
}

DataUtils::AsyncPuzzleSolver::AsyncPuzzleSolver(std::string constText, std::string baseText, std::string challenge,
                                                std::int32_t maxTries)
    : constString(std::move(constText)), baseString(std::move(baseText)), chalStringB64(std::move(challenge)),
      max(maxTries) {}

DataUtils::AsyncPuzzleSolver::~AsyncPuzzleSolver() {
    keepalive.store(0);
    Abort();
}

void DataUtils::AsyncPuzzleSolver::ThreadFunction() {
    SHA512PuzzleSolver solver(chalStringB64, constString + baseString, max);
    iters.store(0);
    while (keepalive.load() == 1 && !AbortRequested() && !solver.Exhausted()) {
        if (solver.TryNext()) {
            iters.store(solver.i);
            return;
        }
    }
}

std::vector<std::uint8_t> DataUtils::encrypt_XOR(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key) {
    std::vector<std::uint8_t> out(input.begin(), input.end());
    encrypt_XOR_noAlloc(out, key);
    return out;
}

void DataUtils::encrypt_XOR_noAlloc(std::span<std::uint8_t> inout, std::span<const std::uint8_t> key) {
    if (key.empty()) return;
    for (std::size_t i = 0; i < inout.size(); ++i) inout[i] ^= key[i % key.size()];
}

std::int32_t DataUtils::IntPow(std::int32_t a, std::int32_t b) {
    if (b < 0) return a == 1 ? 1 : a == -1 ? (b % 2 == 0 ? 1 : -1) : 0;
    std::uint32_t result = 1, base = static_cast<std::uint32_t>(a);
    for (std::uint32_t e = static_cast<std::uint32_t>(b); e > 0; e >>= 1) {
        if (e & 1u) result *= base;
        base *= base;
    }
    return static_cast<std::int32_t>(result);
}
