#pragma once
// The wait before retrying a failed ad load: 1 s after the first failure,
// doubling with each further one up to 60 s, back to 1 s after a success.
// There is no limit on the number of retries.
namespace ads {

class RetryPause {
  public:
    static constexpr float kFirst = 1;
    static constexpr float kLongest = 60;

    // The pause before the next attempt; each call doubles the one after.
    float Next();
    void Reset() { next_ = kFirst; }

  private:
    float next_ = kFirst;
};

}  // namespace ads
