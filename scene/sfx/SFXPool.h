// Per-type pools of special effects: banks of 32 effects with a used mask each. Banks in use form a
// doubly linked list; a bank that becomes empty moves to the head of the spare list and is reused before
// a new one is allocated. One pool per pooled type, alive for the whole module (purged at exit).
#pragma once

#include <cstdint>
#include <new>

template <class T>
class SFXPool {
public:
    static constexpr std::uint32_t kBankSize = 32;

    struct Bank {
        std::uint32_t used = 0;
        Bank* next = nullptr;
        Bank* prev = nullptr;
        alignas(T) unsigned char storage[kBankSize * sizeof(T)];

        T* Slot(std::uint32_t i) { return reinterpret_cast<T*>(storage + i * sizeof(T)); }
        bool Holds(const void* p) const {
            const unsigned char* c = static_cast<const unsigned char*>(p);
            return c >= storage && c < storage + sizeof storage;
        }
    };

    static SFXPool& Instance() { return s_pool; }

    // A default-constructed effect in the first bank with a free slot (its lowest free slot); a spare or
    // new bank when every bank in use is full. Null when no bank can be had.
    T* Allocate() {
        Bank* bank = first_;
        while (bank && bank->used == 0xFFFFFFFFu) bank = bank->next;
        if (!bank) {
            bank = spare_;
            if (bank) {
                spare_ = bank->next;
            } else {
                bank = new (std::nothrow) Bank;
                if (!bank) return nullptr;
            }
            bank->used = 0;
            bank->next = nullptr;
            bank->prev = last_;
            if (last_) last_->next = bank;
            else first_ = bank;
            last_ = bank;
        }
        std::uint32_t slot = 0;
        while (bank->used & (1u << slot)) ++slot;
        bank->used |= 1u << slot;
        ++live_;
        return new (bank->Slot(slot)) T();
    }

    // Returns the effect's slot to its bank, running its destructor when asked. False when the effect
    // is not a live member of this pool.
    bool Free(T* effect, bool runDestructor) {
        if (!effect) return false;
        for (Bank* bank = first_; bank; bank = bank->next) {
            if (!bank->Holds(effect)) continue;
            const std::uint32_t slot =
                static_cast<std::uint32_t>((reinterpret_cast<unsigned char*>(effect) - bank->storage) / sizeof(T));
            if (!(bank->used & (1u << slot))) return false;
            if (runDestructor) effect->~T();
            bank->used &= ~(1u << slot);
            --live_;
            if (bank->used == 0) {
                Unlink(bank);
                bank->next = spare_;
                bank->prev = nullptr;
                spare_ = bank;
            }
            return true;
        }
        return false;
    }

    // Calls fn for every live effect of the pool.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (Bank* bank = first_; bank; bank = bank->next)
            for (std::uint32_t i = 0; i < kBankSize; ++i)
                if (bank->used & (1u << i)) fn(bank->Slot(i));
    }

    std::uint32_t LiveCount() const { return live_; }
    std::uint32_t BankCount() const {
        std::uint32_t n = 0;
        for (Bank* b = first_; b; b = b->next) ++n;
        return n;
    }
    std::uint32_t SpareCount() const {
        std::uint32_t n = 0;
        for (Bank* b = spare_; b; b = b->next) ++n;
        return n;
    }

    // Destroys what is still live and frees every bank.
    void Purge() {
        while (first_) {
            Bank* bank = first_;
            for (std::uint32_t i = 0; i < kBankSize; ++i)
                if (bank->used & (1u << i)) bank->Slot(i)->~T();
            first_ = bank->next;
            delete bank;
        }
        last_ = nullptr;
        while (spare_) {
            Bank* bank = spare_;
            spare_ = bank->next;
            delete bank;
        }
        live_ = 0;
    }

private:
    constexpr SFXPool() = default;

    void Unlink(Bank* bank) {
        if (bank->prev) bank->prev->next = bank->next;
        else first_ = bank->next;
        if (bank->next) bank->next->prev = bank->prev;
        else last_ = bank->prev;
    }

    Bank* first_ = nullptr;
    Bank* last_ = nullptr;
    Bank* spare_ = nullptr;
    std::uint32_t live_ = 0;

    static SFXPool s_pool;
};

// Constant-initialised and never destroyed by itself: the manager's module-exit purge frees the banks,
// so the pool stays usable while other static objects end.
template <class T>
SFXPool<T> SFXPool<T>::s_pool;
