select f.groupname,
       o.id,
       o.xtype,
       c.colid,
       i.rows,
       TABLE_NAME = Convert(char(128), o.name),
       Owner = Convert(char(128), u.name),
       INDEX_NAME = Convert(char(128), i.name),
       [Primary] =
       case
         when ((i.status & 2048) <> 0) then Convert(bit, 1)
         else                               Convert(bit, 0)
       end,
       [UniqueConstraint] =
       case
         when ((i.status & 4096) <> 0) then Convert(bit, 1)
         else                               Convert(bit, 0)
       end,
       [Unique] =
       case
         when (INDEXPROPERTY(i.id, i.name, N'IsUnique') <> 0) then Convert(bit, 1)
         else                               Convert(bit, 0)
       end,
       [Clustered] =
       case
         when (INDEXPROPERTY(i.id, i.name, N'IsClustered') <> 0) then Convert(bit, 1)
         else                             Convert(bit, 0)
       end,
       [IsFulltextKey] =
       case
         when (INDEXPROPERTY(i.id, i.name, N'IsFulltextKey') <> 0) then Convert(bit, 1)
         else                             Convert(bit, 0)
       end,
       [Pad] =
       case
         when ((i.status & 256) <> 0) then Convert(bit, 1)
         else                              Convert(bit, 0)
       end,
       i.OrigFillFactor,
       k.keyno,
       COLUMN_NAME = Convert(char(128), c.name),
       FullTextCatalogName = (select name from [shop].[dbo].sysfulltextcatalogs ft where ft.ftcatid = o.ftcatid)
into #indexes
from [shop].[dbo].sysobjects    o,
     [shop].[dbo].sysindexes    i,
     [shop].[dbo].sysindexkeys  k,
     [shop].[dbo].syscolumns    c,
     [shop].[dbo].sysusers      u,
     [shop].[dbo].sysfilegroups f
where i.id      = o.id             and
      i.groupid = f.groupid        and
      i.id      = k.id             and
      i.indid   = k.indid          and
      i.id      = c.id             and
      k.colid   = c.colid          and
      o.uid     = u.uid            and
      INDEXPROPERTY(i.id, i.name, N'IsStatistics') <> 1 and
      INDEXPROPERTY(i.id, i.name, N'IsAutoStatistics') <> 1 and
      INDEXPROPERTY(i.id, i.name, N'IsHypothetical') <> 1 and
      o.status >= 0                and
      o.type in ('U', 'V')
order by o.id, k.keyno