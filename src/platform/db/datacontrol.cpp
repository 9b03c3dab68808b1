/*
 * Refresh closes the recordset, reopens the connection and opens the recordset on RecordSource;
 * LastError keeps the reason of the step that failed.
 */
#include "platform/db/datacontrol.h"

namespace db {

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() { Close(); }

bool DataControl::Refresh()
{
    m_rs.Close();
    if (!m_cn.Open(m_database)) {
        m_error = m_cn.LastError();
        return false;
    }
    if (!m_rs.Open(m_source, m_cn)) {
        m_error = m_rs.LastError();
        return false;
    }
    m_error.clear();
    return true;
}

void DataControl::Close()
{
    m_rs.Close();
    m_cn.Close();
}

}  // namespace db
