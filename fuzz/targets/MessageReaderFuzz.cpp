// The engine's message reader: a program of reads (every kind, seeks, nested readers) run over a message
// made of the rest of the input, cut at any bit. No read may leave the buffer or give more than it holds, and
// a number cut part way reads as zero.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "host/BitMessage.h"
#include "host/EngineStringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    struct Step {
        std::uint8_t kind;
        std::uint32_t arg;
    };
    std::vector<Step> program(in.Range(0, 48));
    for (Step& step : program) {
        step.kind = in.Byte();
        step.arg = in.U16();
    }
    const unsigned dropBits = in.Byte() % 8;
    const std::vector<std::uint8_t> bytes = in.Rest();
    const std::size_t bits = bytes.size() * 8 >= dropBits ? bytes.size() * 8 - dropBits : 0;

    std::vector<engine::MessageReader*> readers = {host::NewMessageReader(bytes.data(), bits)};
    char text[300];
    std::vector<std::uint8_t> raw;
    for (const Step& step : program) {
        engine::MessageReader* r = readers.back();
        const std::size_t before = r->Tell();
        // A field the message does not hold whole reads as zero.
        const auto cut = [&](unsigned width) { return before > r->BitSize() || r->BitSize() - before < width; };
        switch (step.kind % 13) {
            case 0: {
                const unsigned width = 1 + step.arg % 32;
                if (r->TakeBits(width) != 0 && cut(width)) std::abort();
                break;
            }
            case 1: {
                const unsigned width = 1 + step.arg % 64;
                if (r->TakeBits64(width) != 0 && cut(width)) std::abort();
                break;
            }
            case 2:
                raw.assign((step.arg % 2048 + 7) / 8, 0);
                r->TakeData(raw.data(), step.arg % 2048);
                break;
            case 3: {
                const std::size_t max = step.arg % sizeof text;
                const std::size_t n = r->TakeText(text, max);
                if (max > 0 && (n >= max || text[n] != '\0')) std::abort();
                break;
            }
            case 4:
                if (r->TakeString().size() > (r->BitSize() + 7) / 8) std::abort();
                break;
            case 5:
                if (r->TakeObject() != 0 && cut(32)) std::abort();
                break;
            case 6:
                host::EngineStringTable::Instance().Release(r->TakeEngineString());
                break;
            case 7:
                r->Seek(step.arg);
                break;
            case 8:
                if (readers.size() < 8) readers.push_back(r->SubReader(step.arg % (r->BitSize() + 2)));
                break;
            case 9:
                if (readers.size() > 1) {
                    r->Release();
                    readers.pop_back();
                }
                break;
            case 10:
                r->AddRef();
                r->Release();
                break;
            case 11: {
                // The reader's bytes copied out and read again from the start.
                const std::vector<std::uint8_t> copy = host::MessageBytes(*r);
                engine::MessageReader* again = host::NewMessageReader(copy.data(), r->BitSize());
                (void)again->TakeString();
                again->Release();
                break;
            }
            default:
                (void)r->AtEnd();
                (void)r->Overrun();
                break;
        }
        // A read that starts inside the message never ends beyond it.
        const int kind = step.kind % 13;
        if (kind != 7 && kind != 9 && before <= r->BitSize() && r->Tell() > r->BitSize()) std::abort();
    }
    for (auto it = readers.rbegin(); it != readers.rend(); ++it) (*it)->Release();
    return 0;
}
