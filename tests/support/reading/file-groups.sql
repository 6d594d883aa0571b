select s.groupname,
       f.name,
       f.filename,
       f.size,
       f.maxsize,
       f.growth,
       PercentageGrowth =
       case
         when (f.status & 0x100000) <> 0 then Convert(bit, 1)
         else                                 Convert(bit, 0)
       end
from [shop].[dbo].sysfilegroups s,
     [shop].[dbo].sysfiles f
where s.groupid *= f.groupid
order by s.groupname, f.name