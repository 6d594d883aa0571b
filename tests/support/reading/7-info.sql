select [Select into/bulkcopy] =
       case
         when (status & 4) <> 0  then Convert(bit, 1)
         else Convert(bit, 0)
       end
from master.dbo.sysdatabases
where name = 'shop'