#pragma once
// The game database (placeholder: the data layer fills it in).
class Database {
public:
    virtual ~Database() = default;
};
