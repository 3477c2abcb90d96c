/*
 * Runs one writer callback once for text and once for binary, and puts the matching form byte
 * before what each run wrote.
 */
#include "FuzzRecordSeeds.h"

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

namespace
{

constexpr int c_largestSeed = 1 << 22;  // bytes; a seed past it would only slow the fuzzer down

}  // namespace

std::vector<std::vector<uint8_t>> FuzzRecordSeeds(const std::function<void(qlSerialiser&)>& write)
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const uint8_t form : {c_fuzzTextForm, c_fuzzBinaryForm})
    {
        qlTestOutput output(form == c_fuzzBinaryForm, c_largestSeed);
        {
            // The serialiser is destroyed before the bytes are taken, so anything its destructor
            // still writes is in the seed.
            qlSerialiser serialiser(&output.Stream());
            write(serialiser);
        }
        std::vector<uint8_t> seed{form};
        const std::vector<unsigned char> bytes = output.Bytes();
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
