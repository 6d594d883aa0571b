select IsFullTextEnabled =
  case
    when (status2 & 0x20000000) <> 0 then Convert(bit, 1)
    else Convert(bit, 0)
  end
from master.dbo.sysdatabases
where name = 'shop'