#pragma once
// A request taken while another is in hand is taken on states of its own. For as long as this
// object lives the request in hand is set aside: its answer state (CVKAppControlManager's
// RequestState) and its state store (CVKAppRepository) are kept here, a fresh pair stands for
// the taken request, and no answer ends the program. On every road out of the scope the request
// in hand is put back and the taken request's states go, unless the taken request has taken the
// place of the one in hand (KeepTaken): then the one set aside goes. Main event loop only.
#include "CVKAppControlManager.h"

#include <functional>
#include <memory>

class CVKAppRepository;

class CVKRequestAside {
public:
    explicit CVKRequestAside(CVKAppControlManager& answer);
    ~CVKRequestAside();
    CVKRequestAside(const CVKRequestAside&) = delete;
    CVKRequestAside& operator=(const CVKRequestAside&) = delete;

    // Whether the taken request has a state store (false when none could be made).
    bool HasStore() const { return __hasStore; }
    // Runs fn with the request in hand current again (both states), then the taken one.
    void WithRequestInHand(const std::function<void()>& fn);
    // The taken request stays current past the scope; the one set aside is dropped.
    void KeepTaken() { __keepTaken = true; }

private:
    void Exchange();

    CVKAppControlManager& __answer;
    CVKAppControlManager::RequestState __other;  // the state not current: the request in hand's, while aside
    std::unique_ptr<CVKAppRepository> __pOtherStore;
    bool __hasStore;
    bool __keepTaken = false;
};
